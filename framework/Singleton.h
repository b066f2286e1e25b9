#pragma once
#include <cxxabi.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/World.h"

namespace Zarvo {

/// The demangled name of a type's `typeid(T).name()`, with "." between its namespaces.
inline std::string DottedTypeName(const char* mangled) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    const std::string_view full = status == 0 ? demangled.get() : mangled;
    // Appended piece by piece: GCC 12 reports a false overlap in std::string::replace here.
    std::string name;
    for (std::size_t at = 0; at < full.size(); ++at) {
        const bool separator = full.substr(at, 2) == "::";
        name += separator ? '.' : full[at];
        at += separator ? 1 : 0;
    }
    return name;
}

/// The namespace-qualified name of a type, with "." between the parts.
template <class T>
std::string FullTypeName() {
    return DottedTypeName(typeid(T).name());
}

/// The base of every manager: `T::Instance()` finds the active T in the loaded scenes
/// or creates one that survives scene loads; once the engine has quit it answers none
/// (a fresh engine serves it again).
template <class T>
class Singleton : public Engine::Component {
public:
    static T* Instance() {
        if (m_quitEngine == Engine::Runtime::Current().Serial()) {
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

    void OnApplicationQuit() override { m_quitEngine = Engine::Runtime::Current().Serial(); }

private:
    // The engine whose quit this type has heard, by its serial (none is 0).
    static inline std::uint64_t m_quitEngine = 0;
    // Recursive: a manager's creation step may itself ask for the manager.
    static inline std::recursive_mutex m_Lock;
    static inline Engine::Ref<T> m_Instance;
};

}  // namespace Zarvo
