#pragma once
#include <cstddef>
#include <map>
#include <string>

#include "platform/engine/Component.h"

/// For tests that drive the real window: logs where a player would tap, in window
/// points (origin top-left), for every move and whenever it changes: "QA zone NAME at X Y taps N" for the
/// active zone ("QA zone none" when there is none) and "QA button PATH at X Y" for
/// every button or switch that comes on show or moves (PATH: its object names from the root).
class QaReporter : public Engine::Component {
public:
    /// Adds the reporter on an object that survives scene loads.
    static void Install();

    void LateUpdate() override;

private:
    void ReportZone();
    void ReportButtons();

    std::size_t m_sceneLoads = 0;
    std::string m_zone;                            // the zone last logged, with the touches booked before it
    std::map<std::string, std::string> m_buttons;  // path -> "X Y"
};
