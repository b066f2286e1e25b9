/*
 * Picks the flag that belongs to the running platform, with Linux desktop and headless sharing
 * m_editor, and deactivates the object during Awake when it is set.
 */
#include "shell/HideOnPlatform.h"

#include "platform/engine/GameObject.h"
#include "platform/services/Device.h"

void HideOnPlatform::Awake() {
    using Engine::Platform;
    bool hide = false;
    switch (Engine::Device::CurrentPlatform()) {
        case Platform::Android: hide = m_android; break;
        case Platform::IPhone: hide = m_iOS; break;
        case Platform::LinuxDesktop:
        case Platform::Headless: hide = m_editor; break;
    }
    if (hide) GetGameObject()->SetActive(false);
}
