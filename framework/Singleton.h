#pragma once
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/services/EngineContext.h"

namespace Zarvo {

/// The namespace-qualified name of a type, with "." between the parts.
template <class T>
std::string FullTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 ? demangled.get() : typeid(T).name();
    for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
    return name;
}

/// The base of every manager: `T::Instance()` finds the active T in the loaded scenes
/// or creates one that survives scene loads; after the app quits it answers none.
template <class T>
class Singleton : public Engine::Component {
public:
    static T* Instance() {
        if (m_ShuttingDown) {
            Engine::Log::Warning("[Singleton] Instance '" + FullTypeName<T>() + "' already destroyed. Returning null.");
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> guard(m_Lock);
        if (!m_Instance) {
            m_Instance.Reset(Engine::World::Current().FindFirstObjectOfType<T>());
            if (!m_Instance) {
                Engine::GameObject* object = Engine::GameObject::Create(FullTypeName<T>() + " (Singleton)");
                m_Instance.Reset(object->AddComponent<T>());
                Engine::GameObject::DontDestroyOnLoad(object);
            }
        }
        return m_Instance.Get();
    }

    void OnApplicationQuit() override {
        // Tests quit and then need the manager again in a fresh engine.
        if (!m_ShuttingDown) Engine::EngineContext::AtNextResetForTests([] { m_ShuttingDown = false; });
        m_ShuttingDown = true;
    }

private:
    static inline bool m_ShuttingDown = false;
    // Recursive: a manager's creation step may itself ask for the manager.
    static inline std::recursive_mutex m_Lock;
    static inline Engine::Ref<T> m_Instance;
};

}  // namespace Zarvo
