/*
 * Builds the animator set-ups as states joined by named transitions. An empty source name means
 * any state, and an empty trigger means the move happens when the state ends. Set-ups without
 * parameters are built on first use and then shared, so they are handed out as const; those with
 * parameters are built anew for each call.
 */
#include "gameplay/GameAnimations.h"

#include <cmath>
#include <string>

#include "gameplay/FeedbackBehaviours.h"
#include "gameplay/TavikAnimationBehavior.h"
#include "platform/services/Resources.h"

using Engine::AnimationState;
using Engine::AnimatorController;
using Engine::Vec2;

namespace GameAnimations {
namespace {

// Tavik's idle and kick states each load this many images, numbered from 0.
constexpr int kCharacterFrames = 4;

// The index is appended to the prefix, so "images/character/tavik_idle_" with a count of 4 loads
// "..._idle_0" to "..._idle_3".
AnimationState Frames(const std::string& name, const std::string& pathPrefix, int count, float frameTime, bool loop) {
    AnimationState state;
    state.name = name;
    state.frameTime = frameTime;
    state.loop = loop;
    for (int i = 0; i < count; ++i)
        state.frames.push_back(Engine::Resources::LoadSprite(pathPrefix + std::to_string(i)));
    return state;
}

// Scales both axes alike, once; repetition comes from transitions, not from looping.
AnimationState Scale(const std::string& name, float from, float to, float seconds) {
    AnimationState state;
    state.name = name;
    state.length = seconds;
    state.loop = false;
    state.scaleFrom = Vec2{from, from};
    state.scaleTo = Vec2{to, to};
    return state;
}

AnimationState Move(const std::string& name, Engine::Vec3 from, Engine::Vec3 to, float seconds) {
    AnimationState state;
    state.name = name;
    state.length = seconds;
    state.loop = false;
    state.moveFrom = from;
    state.moveTo = to;
    return state;
}

}  // namespace

std::shared_ptr<const AnimatorController> Tavik() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        const std::string folder = "images/character/tavik_";
        c->states.push_back(Frames("idle", folder + "idle_", kCharacterFrames, 0.2f, true));
        const auto kickSound = std::make_shared<KickSoundBehaviour>();
        for (const char* kick : {"foot", "knee", "head"}) {
            // Four frames of 0.06 s make a kick last 0.24 s. It must not loop, as its end is what
            // leads to "kick_end".
            c->states.push_back(Frames(kick, folder + kick + "_", kCharacterFrames, 0.06f, false));
            c->states.back().behaviours.push_back(kickSound);
        }
        AnimationState end;
        // Has no frames of its own; it exists to run its behaviour on the way back to idle.
        end.name = "kick_end";
        end.loop = false;
        end.behaviours.push_back(std::make_shared<TavikAnimationBehavior>());
        c->states.push_back(end);
        // The names must match the states above exactly, since transitions refer to them by text.
        c->transitions = {{"", AnimatorTriggers::Foot, "foot"},
                          {"", AnimatorTriggers::Knee, "knee"},
                          {"", AnimatorTriggers::Head, "head"},
                          {"", AnimatorTriggers::Idle, "idle"},
                          {"foot", "", "kick_end"},
                          {"knee", "", "kick_end"},
                          {"head", "", "kick_end"}};
        c->defaultState = "idle";
        return c;
    }();
    return controller;
}

std::shared_ptr<const AnimatorController> Sensor() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->states = {Scale("idle", 1.0f, 1.08f, 0.45f),    Scale("idle_back", 1.08f, 1.0f, 0.45f),
                     Scale("progress", 1.0f, 0.8f, 0.08f), Scale("progress_back", 0.8f, 1.0f, 0.1f),
                     Scale("success", 1.0f, 1.5f, 0.1f),   Scale("success_settle", 1.5f, 1.15f, 0.15f)};
        // Positions in the list above: 2 is "progress" and 4 is "success". Inserting or reordering
        // states there means changing these indices, or the ring flashes on the wrong state.
        c->states[2].behaviours.push_back(std::make_shared<TapRingBehaviour>(false));
        c->states[4].behaviours.push_back(std::make_shared<TapRingBehaviour>(true));
        // The idle pair alternates for a pulse of 0.9 s. A squeeze returns to idle by itself after
        // 0.18 s, but "success_settle" has no way out except a trigger, so a finished sensor stays
        // at 1.15 scale.
        c->transitions = {{"", AnimatorTriggers::GoToIdle, "idle"},
                          {"", AnimatorTriggers::Progress, "progress"},
                          {"", AnimatorTriggers::Success, "success"},
                          {"idle", "", "idle_back"},
                          {"idle_back", "", "idle"},
                          {"progress", "", "progress_back"},
                          {"progress_back", "", "idle"},
                          {"success", "", "success_settle"}};
        c->defaultState = "idle";
        return c;
    }();
    return controller;
}

// Durations come from the horizontal distance only, so `speed` must be above zero and is exact for
// level paths. At speed 2, a start at 0, `from` at -10 and `to` at 10 give 5 s for the entry and
// 10 s for each later drift.
std::shared_ptr<const AnimatorController> CloudDrift(Engine::Vec3 start, Engine::Vec3 from, Engine::Vec3 to,
                                                     float speed) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {Move("enter", start, to, std::abs(to.x - start.x) / speed),
                 Move("drift", from, to, std::abs(to.x - from.x) / speed)};
    // "drift" leads to itself, which puts the cloud back at `from` for each pass.
    c->transitions = {{"enter", "", "drift"}, {"drift", "", "drift"}};
    c->defaultState = "enter";
    return c;
}

// `seconds` covers the full cycle: 1.0 gives 0.5 s down and 0.5 s up.
std::shared_ptr<const AnimatorController> Press(Engine::Vec3 up, Engine::Vec3 down, float seconds) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {Move("down", up, down, seconds / 2), Move("up", down, up, seconds / 2)};
    c->transitions = {{"down", "", "up"}, {"up", "", "down"}};
    c->defaultState = "down";
    return c;
}

std::shared_ptr<const AnimatorController> Crowd() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        // Three frames of 0.3 s repeat every 0.9 s.
        c->states.push_back(Frames("cheer", "images/scene/crowd_", 3, 0.3f, true));
        c->defaultState = "cheer";
        return c;
    }();
    return controller;
}

}  // namespace GameAnimations
