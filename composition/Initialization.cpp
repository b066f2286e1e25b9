/*
 * Holds the fixed tables of statistics and goals and feeds them into the managers that work with
 * them. Two row tables describe the ladder and the medals; MakeGoal turns a row into a Challenge,
 * whose type comes from the registering method and not from the row. Awake runs the steps in a set
 * order and closes its guards only after the last one. The league and the ranking draw on the same
 * country catalogue, the first filtered and the second whole.
 */
#include "composition/Initialization.h"

#include <string>
#include <vector>

#include "countries/Countries.h"
#include "countries/LeaderboardSystem.h"
#include "countries/Ranking.h"
#include "progression/ChallengeManager.h"
#include "progression/Constants.h"
#include "progression/StatsManager.h"
#include "shell/LivesManager.h"

namespace {

using Zarvo::Challenge;
using Zarvo::Constants;
using Zarvo::Objective;

// A goal as plain data. It carries no type, because the table it stands in settles that: ladder
// rows become Classic challenges, medal rows become achievements.
struct GoalRow {
    const char* name;
    std::vector<Objective> objectives;
};

// Builds a new Challenge on each call and leaves the shared row untouched. The objectives go in by
// row order: "SCORE70_&_15_TAPSX2" gives one challenge with score 70 first, then 15 of the TAPX2
// session count.
Challenge MakeGoal(const GoalRow& row, Challenge::ChallengeType type) {
    Challenge goal;
    goal.m_name = row.name;
    goal.m_type = type;
    for (const Objective& objective : row.objectives) goal.AddObjective(objective);
    return goal;
}

// The ladder, in order. Rows 8 and 10 share the name "3_PERFECTS", hence one flag:
// once row 8 is done the ladder goes from row 9 straight to row 11.
const std::vector<GoalRow>& ChallengeRows() {
    // Built on the first call and kept for the rest of the process, so the returned reference
    // stays valid. Row order is registration order, so inserting or moving a row shifts the
    // ladder. The rows use SESSION statistics throughout; the first 34 have one objective, the
    // last six have two. The figure in a name is only text: the number in the objective is the one
    // handed on.
    static const std::vector<GoalRow> rows = {
        {"3_KICKS", {{Constants::STAT_KICKS_COUNT_SESSION, 3}}},
        {"SCORE8", {{Constants::STAT_SCORE_SESSION, 8}}},
        {"1_TAPSX2", {{Constants::STAT_TAPX2_COUNT_SESSION, 1}}},
        {"10_KICKS", {{Constants::STAT_KICKS_COUNT_SESSION, 10}}},
        {"1_PERFECT", {{Constants::STAT_PERFECTS_COUNT_SESSION, 1}}},
        {"SCORE18", {{Constants::STAT_SCORE_SESSION, 18}}},
        {"5_TAPX2", {{Constants::STAT_TAPX2_COUNT_SESSION, 5}}},
        {"3_PERFECTS", {{Constants::STAT_PERFECTS_COUNT_SESSION, 3}}},
        {"20_KICKS", {{Constants::STAT_KICKS_COUNT_SESSION, 20}}},
        {"3_PERFECTS", {{Constants::STAT_PERFECTS_COUNT_SESSION, 3}}},
        {"3_KNEES", {{Constants::STAT_KNEE_COUNT_SESSION, 3}}},
        {"SCORE22", {{Constants::STAT_SCORE_SESSION, 22}}},
        {"2_PERFECT_CHAINED", {{Constants::STAT_PERFECTS_CHAIN_SESSION, 2}}},
        {"25_KICKS", {{Constants::STAT_KICKS_COUNT_SESSION, 25}}},
        {"1_HEADER", {{Constants::STAT_HEADER_COUNT_SESSION, 1}}},
        {"1_TAPSX3", {{Constants::STAT_TAPX3_COUNT_SESSION, 1}}},
        {"6_KNEES", {{Constants::STAT_KNEE_COUNT_SESSION, 6}}},
        {"6_PERFECTS", {{Constants::STAT_PERFECTS_COUNT_SESSION, 6}}},
        {"10_TAPSX2", {{Constants::STAT_TAPX2_COUNT_SESSION, 6}}},  // six, whatever the name says
        {"3_HEADER", {{Constants::STAT_HEADER_COUNT_SESSION, 3}}},
        {"SCORE35", {{Constants::STAT_SCORE_SESSION, 35}}},
        {"4_PERFECT_CHAINED", {{Constants::STAT_PERFECTS_CHAIN_SESSION, 4}}},
        {"35_KICKS", {{Constants::STAT_KICKS_COUNT_SESSION, 35}}},
        {"5_TAPSX3", {{Constants::STAT_TAPX3_COUNT_SESSION, 5}}},
        {"10_KNEES", {{Constants::STAT_KNEE_COUNT_SESSION, 10}}},
        {"6_PERFECT_CHAINED", {{Constants::STAT_PERFECTS_CHAIN_SESSION, 6}}},
        {"SCORE50", {{Constants::STAT_SCORE_SESSION, 50}}},
        {"6_HEADER", {{Constants::STAT_HEADER_COUNT_SESSION, 6}}},
        {"45_KICKS", {{Constants::STAT_KICKS_COUNT_SESSION, 45}}},
        {"12_TAPSX2", {{Constants::STAT_TAPX2_COUNT_SESSION, 12}}},
        {"20_KNEES", {{Constants::STAT_KNEE_COUNT_SESSION, 20}}},
        {"10_PERFECT_CHAINED", {{Constants::STAT_PERFECTS_CHAIN_SESSION, 10}}},
        {"10_HEADER", {{Constants::STAT_HEADER_COUNT_SESSION, 10}}},
        {"10_TAPSX3", {{Constants::STAT_TAPX3_COUNT_SESSION, 10}}},
        {"SCORE70_&_15_TAPSX2", {{Constants::STAT_SCORE_SESSION, 70}, {Constants::STAT_TAPX2_COUNT_SESSION, 15}}},
        {"12_HEADER_&_12_PERFECT_CHAINED",
         {{Constants::STAT_HEADER_COUNT_SESSION, 12}, {Constants::STAT_PERFECTS_CHAIN_SESSION, 12}}},
        {"15_TAPSX3_&_15_TAPSX2",
         {{Constants::STAT_TAPX3_COUNT_SESSION, 15}, {Constants::STAT_TAPX2_COUNT_SESSION, 15}}},
        {"30_PERFECT_&_75_KICKS",
         {{Constants::STAT_PERFECTS_COUNT_SESSION, 30}, {Constants::STAT_KICKS_COUNT_SESSION, 75}}},
        {"20_KNEES_&_20_TAPX3", {{Constants::STAT_KNEE_COUNT_SESSION, 20}, {Constants::STAT_TAPX3_COUNT_SESSION, 20}}},
        {"SCORE130_&_15_PERFECT_CHAINED",
         {{Constants::STAT_SCORE_SESSION, 130}, {Constants::STAT_PERFECTS_CHAIN_SESSION, 15}}},
    };
    return rows;
}

// Each medal has exactly three objectives: the next-medal panel shows three lines.
const std::vector<GoalRow>& AchievementRows() {
    // Medals use the TOTAL statistics, which RegisterStats declares Cumulative, where the ladder
    // uses SESSION ones. A target such as 3000 kicks is therefore not tied to a single session.
    static const std::vector<GoalRow> rows = {
        {"BRONZE_MEDAL",
         {{Constants::STAT_KICKS_COUNT_TOTAL, 200},
          {Constants::STAT_PERFECTS_COUNT_TOTAL, 50},
          {Constants::STAT_TAPX2_COUNT_TOTAL, 25}}},
        {"SILVER_MEDAL",
         {{Constants::STAT_TAPX3_COUNT_TOTAL, 250},
          {Constants::STAT_KNEE_COUNT_TOTAL, 350},
          {Constants::STAT_HEADER_COUNT_TOTAL, 200}}},
        {"GOLD_MEDAL",
         {{Constants::STAT_KICKS_COUNT_TOTAL, 3000},
          {Constants::STAT_TAPX2_COUNT_TOTAL, 1000},
          {Constants::STAT_KNEE_COUNT_TOTAL, 600}}},
        {"PLATINIUM_MEDAL",
         {{Constants::STAT_PERFECTS_COUNT_TOTAL, 3000},
          {Constants::STAT_TAPX3_COUNT_TOTAL, 2500},
          {Constants::STAT_HEADER_COUNT_TOTAL, 800}}},
    };
    return rows;
}

}  // namespace

void Initialization::Awake() {
    // Two guards for two cases. m_initDone belongs to this component and stops a second call on
    // it. s_filledRegistry is static, so a new component made by a later scene load, whose own
    // m_initDone is still false, also leaves here. Without it the goals would be registered again
    // in managers that outlived the scene.
    if (m_initDone || s_filledRegistry) return;
    RegisterStats();
    RegisterChallenges();
    RegisterAchievements();
    LivesManager::Instance()->CheckRestoredLives();
    InitLeaderboard();
    InitRanking();
    // Set only after the steps above have run, so a sequence cut short by an exception does not
    // count as done.
    s_filledRegistry.Reset(Zarvo::ChallengeManager::Instance());
    m_initDone = true;
}

void Initialization::RegisterStats() {
    using Zarvo::StatType;
    // Kicks, perfects, TAPX2, TAPX3, knees and headers are each listed twice: a Cumulative total
    // for the medals and a SessionBased count for the ladder. Score and the perfects chain have
    // only the session form. The goal tables pick a statistic by name alone, so the type given
    // here decides how their targets are counted.
    static const std::pair<const char*, StatType> stats[] = {
        {Constants::STAT_SCORE_SESSION, StatType::SessionBased},
        {Constants::STAT_KICKS_COUNT_TOTAL, StatType::Cumulative},
        {Constants::STAT_KICKS_COUNT_SESSION, StatType::SessionBased},
        {Constants::STAT_PERFECTS_COUNT_TOTAL, StatType::Cumulative},
        {Constants::STAT_PERFECTS_COUNT_SESSION, StatType::SessionBased},
        {Constants::STAT_PERFECTS_CHAIN_SESSION, StatType::SessionBased},
        {Constants::STAT_TAPX2_COUNT_TOTAL, StatType::Cumulative},
        {Constants::STAT_TAPX2_COUNT_SESSION, StatType::SessionBased},
        {Constants::STAT_TAPX3_COUNT_TOTAL, StatType::Cumulative},
        {Constants::STAT_TAPX3_COUNT_SESSION, StatType::SessionBased},
        {Constants::STAT_KNEE_COUNT_SESSION, StatType::SessionBased},
        {Constants::STAT_KNEE_COUNT_TOTAL, StatType::Cumulative},
        {Constants::STAT_HEADER_COUNT_TOTAL, StatType::Cumulative},
        {Constants::STAT_HEADER_COUNT_SESSION, StatType::SessionBased},
    };
    Zarvo::StatsManager* registry = Zarvo::StatsManager::Instance();
    for (const auto& [name, type] : stats) registry->RegisterStat(name, type);
}

void Initialization::RegisterChallenges() {
    Zarvo::ChallengeManager* registry = Zarvo::ChallengeManager::Instance();
    // The repeated "3_PERFECTS" row is passed on like the others, as a second goal of the same
    // name.
    for (const GoalRow& row : ChallengeRows())
        registry->RegisterChallenge(MakeGoal(row, Challenge::ChallengeType::Classic));
}

void Initialization::RegisterAchievements() {
    Zarvo::ChallengeManager* registry = Zarvo::ChallengeManager::Instance();
    for (const GoalRow& row : AchievementRows())
        registry->RegisterAchievement(MakeGoal(row, Challenge::ChallengeType::Achievement));
}

// Keeps the catalogue's order and drops countries without a name list, which leaves 23 of the 34.
// Mali, for one, is left out here, yet its code still reaches the ranking through InitRanking.
void Initialization::InitLeaderboard() {
    std::vector<std::string> countries;
    for (const Country& country : Countries::s_countries)
        if (country.m_hasLeaderboardNames) countries.push_back(country.m_name);
    Zarvo::LeaderboardSystem::Instance()->Init(countries);
}

// Takes the whole catalogue, and codes instead of name keys, such as "CO" for comoros. The setter
// is static, so this step needs no Ranking instance in the scene.
void Initialization::InitRanking() {
    std::vector<std::string> codes;
    for (const Country& country : Countries::s_countries) codes.push_back(country.m_code);
    Ranking::SetCountryCodes(std::move(codes));
}
