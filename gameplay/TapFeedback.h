#pragma once
#include <cstdint>
#include <vector>

#include "gameplay/ScoreType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/services/Resources.h"

class GameState;
class JuggleController;
namespace Engine {
class GameObject;
class SpriteRenderer;
}  // namespace Engine

/// What the player sees at a tap, read from the round as it goes and changing none of
/// it: a ring flashing out of the zone at every tap (the sensors' tap states call Ring),
/// and for each booked touch an effect of its grade, in the judgement's colour: a
/// Perfect bursts into sparks and punches the caption and the points up; a Good gets a
/// small punch; an Ok only its ring.
class TapFeedback : public Engine::Component {
public:
    static constexpr int SPARKS = 10;
    static constexpr float SPARK_SECONDS = 0.45f;
    static constexpr float RING_SECONDS = 0.3f;
    static constexpr float PUNCH_SECONDS = 0.3f;
    static constexpr float PERFECT_PUNCH = 1.45f;
    static constexpr float GOOD_PUNCH = 1.15f;

    // Set in the scene layout.
    JuggleController* m_juggle = nullptr;
    GameState* m_gameState = nullptr;
    Engine::Sprite m_ringSprite;
    Engine::Sprite m_sparkSprite;
    int m_sortingOrder = 0;

    /// The enabled feedback of the scene, for the sensors' state behaviours.
    static TapFeedback* Current() { return s_current; }

    /// A tap on the zone at `at`: the last one of its move flashes brighter.
    void Ring(Engine::Vec3 at, bool lastTap);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Particle {
        Engine::SpriteRenderer* renderer = nullptr;
        Engine::Vec2 velocity;
        bool falls = false;
        float age = 0, life = 0, size = 0, growth = 0;
        Engine::Color color;
    };

    void Judged(ScoreType type, Engine::Vec3 at);
    void Burst(Engine::Vec3 at, Engine::Color color);
    Particle& Spawn(std::vector<Particle>& pool, Engine::Vec3 at, float life, Engine::Color color);
    void Animate(std::vector<Particle>& pool, float dt);
    void ApplyPunch();
    std::vector<Particle> MakePool(const char* name, const Engine::Sprite& sprite, int count, float largest);

    static inline TapFeedback* s_current = nullptr;
    std::vector<Particle> m_sparks;
    std::vector<Particle> m_rings;
    std::uint32_t m_seenTouches = 0;
    Engine::Vec3 m_playedSensorAt;
    float m_punchAge = PUNCH_SECONDS;
    float m_punchPeak = 1;
};
