/*
 * Hands the configured address to the device service when invoked.
 */
#include "shell/OpenURL.h"

#include "platform/services/Device.h"

void OpenURL::Open() { Engine::Device::OpenURL(m_url); }
