// The two grids with a row for each runner of a result: the race itself, and the races that came after it.
#pragma once

#include "platform/ui/string_grid.h"
#include "sorvan/results/data/later_races.h"
#include "sorvan/results/data/result_rows.h"
#include "sorvan/windows/services.h"

namespace sorvan {

class WatchMenu;

// Both begin with the place, frame, number and name.
class RunnerGrid : public StringGrid {
public:
    const std::vector<ResultRow>& Rows() const { return rows_; }
    const Text& MarkKettoNums() const { return marked_ids_; }

protected:
    explicit RunnerGrid(const Services& services);

    // `marked_ids` are horse ids, each followed by "*".
    void SetRunners(const Lines& headings, std::vector<ResultRow> rows, Text marked_ids);
    // Empty in the header and in the row of a missing line.
    RunnerLine RunnerAt(int row) const;
    Color NameFill(int row) const;
    void DrawPlainCell(const CellPaint& cell, Color fill, Color ink = kBlack) const;

    // From the name on.
    virtual void DrawRunnerCell(const CellPaint& cell) const = 0;
    virtual void OnMouseMove(const GridMouse& mouse) = 0;
    virtual void OnMouseDown(const GridMouse& mouse) = 0;
    // What a left click on the cell opens.
    virtual void OpenCell(GridCell cell) = 0;

    const Services services_;

private:
    void DrawSeisekiCell(const CellPaint& cell) const;
    void DrawPlaceCell(const CellPaint& cell) const;
    void DrawWakuCell(const CellPaint& cell) const;

    std::vector<ResultRow> rows_;
    Text marked_ids_;
};

class ResultGrid : public RunnerGrid {
    Q_OBJECT

public:
    explicit ResultGrid(const Services& services);

    void SetResult(const RaceResult& result, Text marked_ids);

signals:
    // By the user.
    void WidthsChanged();

private:
    void DrawRunnerCell(const CellPaint& cell) const override;
    void OnMouseMove(const GridMouse& mouse) override;
    void OnMouseDown(const GridMouse& mouse) override;
    void OpenCell(GridCell cell) override;
    Color InkOf(const CellPaint& cell) const;

    WatchMenu* PM_Check;
    Text race_key_;
};

class LaterRacesGrid : public RunnerGrid {
public:
    explicit LaterRacesGrid(const Services& services);

    // The runners are those of `shown`, in its order.
    void SetResult(const RaceResult& result, const ResultGrid& shown);

private:
    void DrawRunnerCell(const CellPaint& cell) const override;
    void OnMouseMove(const GridMouse& mouse) override;
    void OnMouseDown(const GridMouse& mouse) override;
    void OpenCell(GridCell cell) override;
    void SetLaterColumns(int count);
    const LaterRace* RaceAt(GridCell cell) const;
    int FirstCutOffCol() const { return LeftCol() + VisibleColCount(); }

    std::vector<std::vector<LaterRace>> races_;  // by runner row
    Text field_ids_;
};

}  // namespace sorvan
