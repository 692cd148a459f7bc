#include "sorvan/yosou/rules.h"

#include <algorithm>

namespace sorvan::yosou {
namespace {

double Applied(const Effect& effect, double value, const Ctx& c) {
    const double amount = effect.By.For(c);
    switch (effect.Does) {
        case Effect::Operation::Times: return value * amount;
        case Effect::Operation::Plus: return value + amount;
        case Effect::Operation::Minus: return value - amount;
        case Effect::Operation::SetTo: return amount;
        case Effect::Operation::RaiseTo: return std::max(value, amount);
    }
    return value;
}

class Evaluation {
public:
    Evaluation(const Scoring& scoring, Ctx& c, Trace* trace) : scoring_(scoring), c_(c), trace_(trace) {}

    float Score() {
        Pass();
        c_.Run = 0;
        Work(scoring_.FigureRules, RuleTable::FigureRules);
        c_.Score = static_cast<float>(scoring_.OpeningScore(c_));
        Work(scoring_.ScoreRules, RuleTable::ScoreRules);
        return c_.Score;
    }

private:
    void Pass() {
        for (c_.Run = 0; c_.Run < kRuns && !scoring_.EndsBefore(c_); ++c_.Run) {
            if (c_.Figure[c_.Run] > c_.WorkFigure && !scoring_.Excludes(c_)) {
                c_.WorkFigure = c_.Figure[c_.Run] - c_.RunFinish[c_.Run];
                if (scoring_.Skips(c_)) continue;
                Work(scoring_.Adjustments, RuleTable::Adjustments);
            }
            c_.SettledFigure = c_.WorkFigure;
            if (std::ranges::any_of(scoring_.Stops, [&](Condition stop) { return stop(c_); })) return;
        }
    }

    void Work(std::span<const Rule> rules, RuleTable table) {
        int row = 0;
        for (const Rule& rule : rules) {
            ++row;
            if (!rule.When(c_)) continue;
            if (rule.Over.Takes == Scan::Reach::None) {
                Fire(rule, table, row);
            } else {
                FireOverRuns(rule, table, row);
            }
        }
    }

    void FireOverRuns(const Rule& rule, RuleTable table, int row) {
        const int resumed = c_.Run;
        const Scan& scan = rule.Over;
        for (c_.Run = 0; c_.Run < kRuns && scan.Continues(c_); ++c_.Run) {
            if (scan.Wanted(c_)) {
                Fire(rule, table, row);
                if (scan.Takes == Scan::Reach::FirstRun) break;
            }
            if (scan.GivesUp(c_)) break;
        }
        c_.Run = resumed;
    }

    void Fire(const Rule& rule, RuleTable table, int row) {
        double result = 0;
        if (table == RuleTable::ScoreRules) {
            result = c_.Score = static_cast<float>(Applied(rule.Then, c_.Score, c_));
        } else {
            result = c_.WorkFigure = static_cast<int>(Applied(rule.Then, c_.WorkFigure, c_));
        }
        if (trace_) trace_->push_back({&scoring_, table, row, c_.Run, result});
    }

    const Scoring& scoring_;
    Ctx& c_;
    Trace* trace_;
};

}  // namespace

float Evaluate(const Scoring& scoring, Ctx c, Trace* trace) {
    return Evaluation(scoring, c, trace).Score();
}

}  // namespace sorvan::yosou
