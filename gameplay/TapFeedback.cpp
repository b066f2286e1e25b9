/*
 * Shows the visual answer to taps and judgements: rings, sparks and a short swelling of the score
 * labels. Start builds two fixed pools of hidden objects; Spawn wakes one of them and Animate
 * moves, scales and fades it until its life is over and it is hidden again. Update notices a newly
 * booked touch by the growing juggle count and hands its judgement to Judged, while Ring is called
 * directly for a tap.
 */
#include "gameplay/TapFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gameplay/GameState.h"
#include "gameplay/JuggleController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

using Engine::Color;
using Engine::Vec2;
using Engine::Vec3;

namespace {

constexpr int kRings = 4;
constexpr float kRingStartSize = 1.3f, kRingGrowth = 3.5f;
constexpr float kSparkSize = 0.6f;
constexpr float kSparkSpeedMin = 2.5f, kSparkSpeedMax = 5.0f;
constexpr float kSparkGravity = 6.0f;
// The largest a ring grows: a Perfect's, over its longer life.
constexpr float kRingLargest = kRingStartSize + kRingGrowth * 1.6f * TapFeedback::RING_SECONDS * 1.5f;

// Quick rise over the first fifth, then an eased fall back to rest.
float PunchEnvelope(float t) {
    // Worked values: 0 at the start, 1 at t = 0.2, 0.25 at t = 0.6 and 0 from t = 1 on.
    if (t >= 1) return 0;
    if (t < 0.2f) return t / 0.2f;
    const float fall = 1 - (t - 0.2f) / 0.8f;
    return fall * fall;
}

}  // namespace

void TapFeedback::Start() {
    m_rings = MakePool("Tap Ring", m_ringSprite, kRings, kRingLargest);
    m_sparks = MakePool("Spark", m_sparkSprite, SPARKS, kSparkSize);
}

// Each grows or shrinks every frame: drawn scaled from one picture of its largest size.
std::vector<TapFeedback::Particle> TapFeedback::MakePool(const char* name, const Engine::Sprite& sprite, int count,
                                                         float largest) {
    std::vector<Particle> pool(static_cast<std::size_t>(count));
    for (std::size_t i = 0; i < pool.size(); ++i) {
        Engine::GameObject* object =
            Engine::GameObject::Create(name + std::string(" ") + std::to_string(i), GetGameObject());
        pool[i].renderer = object->AddComponent<Engine::SpriteRenderer>();
        pool[i].renderer->SetSprite(sprite);
        pool[i].renderer->SetSortingOrder(m_sortingOrder);
        pool[i].renderer->SetPictureSize({largest, largest});
        // Inactive means free: this is the state Spawn looks for.
        object->SetActive(false);
    }
    return pool;
}

void TapFeedback::OnEnable() { s_current = this; }

void TapFeedback::OnDisable() {
    // Clears the pointer only if it is still this object's, so an instance enabled later keeps its
    // place.
    if (s_current == this) s_current = nullptr;
}

void TapFeedback::Update() {
    const float dt = Engine::Time::DeltaTime();
    if (m_gameState && m_juggle) {
        // Compared before the position below is refreshed: by the time a booking is seen, the
        // active sensor may already be the next move's, so the effect uses the place remembered
        // from an earlier frame.
        if (m_gameState->JuggleCount() > m_seenTouches) {
            m_seenTouches = m_gameState->JuggleCount();
            Judged(m_juggle->LastScoreType(), m_playedSensorAt);
        }
        // The move being played now is the one the next booking belongs to.
        if (SensorController* sensor = m_juggle->ActiveSensor()) m_playedSensorAt = sensor->GetGameObject()->Position();
    }
    Animate(m_rings, dt);
    Animate(m_sparks, dt);
    m_punchAge += dt;
    ApplyPunch();
}

// A tap that leaves more to do gets a fainter ring that grows half as fast as the last tap's.
void TapFeedback::Ring(Vec3 at, bool lastTap) {
    Color color = Color::White();
    color.a = lastTap ? 0.95f : 0.6f;
    Particle& ring = Spawn(m_rings, at, RING_SECONDS, color);
    ring.size = kRingStartSize;
    ring.growth = lastTap ? kRingGrowth : kRingGrowth / 2;
}

void TapFeedback::Judged(ScoreType type, Vec3 at) {
    const Color color = m_juggle->ScoreTypeColor(type);
    // An Ok is left without ring, punch or sparks.
    if (type == ScoreType::Ok) return;
    Particle& ring = Spawn(m_rings, at, RING_SECONDS * 1.5f, color);
    ring.size = kRingStartSize;
    ring.growth = type == ScoreType::Perfect ? kRingGrowth * 1.6f : kRingGrowth;
    m_punchPeak = type == ScoreType::Perfect ? PERFECT_PUNCH : GOOD_PUNCH;
    // Restarts the swelling from its beginning, even if an earlier one is still running.
    m_punchAge = 0;
    if (type == ScoreType::Perfect) Burst(at, color);
}

void TapFeedback::Burst(Vec3 at, Color color) {
    for (int i = 0; i < SPARKS; ++i) {
        // Each spark gets its own equal slice of the full circle and is shifted by up to 0.6 of a
        // slice, so the burst looks irregular yet leaves no side empty.
        const float angle = (float(i) + Engine::Random::Range(0.0f, 0.6f)) * 6.2831853f / float(SPARKS);
        const float speed = Engine::Random::Range(kSparkSpeedMin, kSparkSpeedMax);
        Particle& spark = Spawn(m_sparks, at, SPARK_SECONDS, i % 2 ? color : Color::White());
        spark.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        spark.falls = true;
        spark.size = kSparkSize;
        // Shrinks the spark from its full size to exactly 0 at the end of its life.
        spark.growth = -kSparkSize / SPARK_SECONDS;
    }
}

// Start must have filled the pool first. The returned reference points into the pool, whose length
// stays fixed, so callers can go on to set size, growth and velocity.
TapFeedback::Particle& TapFeedback::Spawn(std::vector<Particle>& pool, Vec3 at, float life, Color color) {
    auto it = std::find_if(pool.begin(), pool.end(),
                           [](const Particle& p) { return !p.renderer->GetGameObject()->ActiveSelf(); });
    // The oldest one makes way when all are busy.
    if (it == pool.end())
        it = std::max_element(pool.begin(), pool.end(),
                              [](const Particle& a, const Particle& b) { return a.age < b.age; });
    Particle& p = *it;
    // Resets everything but the renderer, so a reused particle keeps no speed, fall or age from
    // its last use. The values follow the order of Particle's fields.
    p = Particle{p.renderer, {}, false, 0, life, 1, 0, color};
    p.renderer->GetGameObject()->SetActive(true);
    p.renderer->GetGameObject()->SetPosition(at);
    return p;
}

void TapFeedback::Animate(std::vector<Particle>& pool, float dt) {
    for (Particle& p : pool) {
        Engine::GameObject* object = p.renderer->GetGameObject();
        if (!object->ActiveSelf()) continue;
        p.age += dt;
        // Hiding the object is also what returns it to the pool.
        if (p.age >= p.life) {
            object->SetActive(false);
            continue;
        }
        if (p.falls) p.velocity.y -= kSparkGravity * dt;
        const Vec3 at = object->Position();
        object->SetPosition({at.x + p.velocity.x * dt, at.y + p.velocity.y * dt, at.z});
        // Computed from the age each time, not accumulated; the floor of 0 keeps a shrinking
        // particle from getting a negative size.
        const float size = std::max(0.0f, p.size + p.growth * p.age);
        p.renderer->SetSize({size, size});
        Color color = p.color;
        // Fades in a straight line from the starting alpha: a ring begun at 0.6 is at 0.3 halfway
        // through its life.
        color.a *= 1 - p.age / p.life;
        p.renderer->SetColor(color);
    }
}

void TapFeedback::ApplyPunch() {
    if (!m_juggle) return;
    // The envelope blends between rest and peak: a peak of 1.4 at an envelope of 0.25 gives a
    // scale of 1.1. Written each frame, so the labels settle back at exactly 1 once the punch is
    // over.
    const float scale = 1 + (m_punchPeak - 1) * PunchEnvelope(m_punchAge / PUNCH_SECONDS);
    for (Engine::Text* label : {m_juggle->m_scoreTypeTextTmp, m_juggle->m_scorePointsText})
        if (label) label->GetGameObject()->SetLocalScale({scale, scale});
}
