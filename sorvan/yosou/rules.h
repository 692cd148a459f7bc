// The form of a scoring rule, and the loop that works a table of them.
//
// A row reads {condition, effect} or {condition, scan, effect}. Rows apply in order, each to what the rows before it
// left. Near-copies of a row in other tables differ on purpose.
#pragma once

#include <concepts>
#include <cstdlib>
#include <span>
#include <string_view>
#include <vector>

#include "sorvan/yosou/context.h"

namespace sorvan::yosou {

using Condition = bool (*)(const Ctx&);
using Formula = double (*)(const Ctx&);

inline bool Always(const Ctx&) {
    return true;
}
inline bool Never(const Ctx&) {
    return false;
}

// A constant, or a formula that is worked out when the rule fires.
class Amount {
public:
    constexpr Amount(double constant) : constant_(constant) {}
    constexpr Amount(Formula formula) : formula_(formula) {}
    constexpr Amount(int constant) : constant_(constant) {}
    template <std::invocable<const Ctx&> Lambda>
    constexpr Amount(Lambda) : formula_([](const Ctx& c) -> double { return Lambda{}(c); }) {}

    double For(const Ctx& c) const { return formula_ ? formula_(c) : constant_; }

private:
    double constant_ = 0;
    Formula formula_ = nullptr;
};

struct Effect {
    enum class Operation { Times, Plus, Minus, SetTo, RaiseTo };
    Operation Does;
    Amount By;
};

constexpr Effect Times(Amount factor) {
    return {Effect::Operation::Times, factor};
}
constexpr Effect Plus(Amount amount) {
    return {Effect::Operation::Plus, amount};
}
constexpr Effect Minus(Amount amount) {
    return {Effect::Operation::Minus, amount};
}
constexpr Effect SetTo(Amount value) {
    return {Effect::Operation::SetTo, value};
}
constexpr Effect RaiseTo(Amount value) {
    return {Effect::Operation::RaiseTo, value};
}

// A search through the runs, newest first. Its conditions and the rule's effect see the run as `c.Run`.
struct Scan {
    enum class Reach { None, FirstRun, EveryRun };
    Reach Takes = Reach::None;
    Condition Wanted = Never;
    Condition Continues = Always;
    Condition GivesUp = Never;

    // Ends before the first run that fails `condition`.
    constexpr Scan While(Condition condition) const { return {Takes, Wanted, condition, GivesUp}; }
    // Ends after the first run that meets `condition`.
    constexpr Scan GivingUpAfter(Condition condition) const { return {Takes, Wanted, Continues, condition}; }
};

constexpr Scan FirstRun(Condition wanted) {
    return {Scan::Reach::FirstRun, wanted};
}
constexpr Scan EveryRun(Condition wanted) {
    return {Scan::Reach::EveryRun, wanted};
}

struct Rule {
    constexpr Rule(Condition when, Effect then) : When(when), Then(then) {}
    constexpr Rule(Condition when, Scan over, Effect then) : When(when), Over(over), Then(then) {}

    Condition When;
    Scan Over;
    Effect Then;
};

inline double TheWorkFigure(const Ctx& c) {
    return c.WorkFigure;
}

// How one score of one sort of race comes about.
struct Scoring {
    std::string_view Name;

    // A pass goes through the runs, newest first. A run whose figure beats the working figure replaces it, less its
    // finishing position, and is then adjusted. The working figure is truncated after every rule.
    Condition EndsBefore = Never;  // the pass ends without looking at this run
    Condition Excludes = Never;    // this run's figure is of no use
    Condition Skips = Never;       // this run's figure stands without adjustments, and no stop applies
    std::span<const Rule> Adjustments{};
    std::span<const Condition> Stops{};  // any of them ends the pass after this run

    std::span<const Rule> FigureRules{};  // on the working figure, once the pass is over
    Formula OpeningScore = TheWorkFigure;
    std::span<const Rule> ScoreRules{};  // on the score, which keeps its fraction
};

enum class RuleTable { Adjustments, FigureRules, ScoreRules };

struct FiredRule {
    const Scoring* Of;
    RuleTable Table;
    int Row;        // from 1
    int Run;        // the run that the pass or the rule's scan was at, else 0
    double Result;  // the working figure or the score that the rule left
};
using Trace = std::vector<FiredRule>;

float Evaluate(const Scoring& scoring, Ctx c, Trace* trace = nullptr);

}  // namespace sorvan::yosou
