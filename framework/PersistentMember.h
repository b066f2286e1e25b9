/*
 * Gives preference keys a typed, cached front. The base template decides when the store is
 * touched, and the subclasses supply the typed read and write through GetInternal and SetInternal.
 */
#pragma once
#include <string>

#include "platform/services/Preferences.h"

namespace Zarvo {

/// A typed value bound to one key of the preferences store: read once, cached,
/// every change written through.
template <class T>
class PersistentMember {
public:
    // Leaves the store alone: the first Get or Set reaches it, when the subclass overrides are in
    // place.
    PersistentMember(std::string _key, T _default)
        : m_defaultValue(_default), m_value(_default), m_key(std::move(_key)) {}
    virtual ~PersistentMember() = default;

    // After the first call the store is not asked again, so a change made to the key elsewhere,
    // even by another member object on the same key, goes unseen here.
    T Get() {
        if (loadedOnce) return m_value;
        // An absent key gives the default without writing it to the store.
        m_value = Engine::Preferences::Store().HasKey(m_key) ? GetInternal() : m_defaultValue;
        loadedOnce = true;
        return m_value;
    }

    // loadedOnce stays as it is, so the first Get after an early Set reads the value back from the
    // store.
    void Set(T _value) {
        m_value = _value;
        SetInternal(_value);
    }

protected:
    virtual T GetInternal() = 0;
    virtual void SetInternal(T _value) = 0;

    T m_defaultValue;
    T m_value;
    std::string m_key;
    bool loadedOnce = false;
};

class PersistentBool : public PersistentMember<bool> {
public:
    using PersistentMember::PersistentMember;

protected:
    // Stored as an integer where exactly 1 means true; any other number, such as 2, reads as
    // false.
    bool GetInternal() override { return Engine::Preferences::Store().GetInt(m_key, m_defaultValue ? 1 : 0) == 1; }
    void SetInternal(bool _value) override { Engine::Preferences::Store().SetInt(m_key, _value ? 1 : 0); }
};

class PersistentInt : public PersistentMember<int> {
public:
    using PersistentMember::PersistentMember;

protected:
    int GetInternal() override { return Engine::Preferences::Store().GetInt(m_key, m_defaultValue); }
    void SetInternal(int _value) override { Engine::Preferences::Store().SetInt(m_key, _value); }
};

class PersistentFloat : public PersistentMember<float> {
public:
    using PersistentMember::PersistentMember;

protected:
    float GetInternal() override { return Engine::Preferences::Store().GetFloat(m_key, m_defaultValue); }
    void SetInternal(float _value) override { Engine::Preferences::Store().SetFloat(m_key, _value); }
};

class PersistentString : public PersistentMember<std::string> {
public:
    using PersistentMember::PersistentMember;

protected:
    std::string GetInternal() override { return Engine::Preferences::Store().GetString(m_key, m_defaultValue); }
    void SetInternal(std::string _value) override { Engine::Preferences::Store().SetString(m_key, _value); }
};

}  // namespace Zarvo
