#pragma once
#include <string>

#include "progression/ToastNotificationType.h"

namespace Zarvo {

/// One toast: its kind and its message (bold markup allowed, shown as it is).
struct ToastNotification {
    ToastNotification(ToastNotificationType _type, std::string _text) : m_type(_type), m_text(std::move(_text)) {}

    ToastNotificationType m_type;
    std::string m_text;
};

}  // namespace Zarvo
