// The three pictures around a result's grid: the banner above, the lap chart below and the payouts beside it.
#pragma once

#include <QWidget>

#include "common/controls/zoom.h"
#include "platform/ui/fonts.h"
#include "sorvan/results/data/lap_chart.h"
#include "sorvan/results/data/payout_blocks.h"
#include "sorvan/results/data/result_rows.h"

namespace sorvan {

class BannerPicture : public QWidget {
public:
    explicit BannerPicture(const Zoom& zoom);

    const RaceBanner& Banner() const { return banner_; }
    void SetBanner(RaceBanner banner);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    FontSpec FontOf(int points) const;
    int SecondLineTop() const;

    Zoom zoom_;
    RaceBanner banner_;
};

// Follows its width.
class LapPicture : public QWidget {
public:
    LapPicture();

    void SetRace(Text race_line, Text standard_laps);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Text race_line_;
    Text standard_laps_;
};

// Takes the size that its blocks need.
class PayoutPicture : public QWidget {
public:
    explicit PayoutPicture(const Zoom& zoom);

    const std::vector<PayoutBlock>& Blocks() const { return blocks_; }
    void SetBlocks(std::vector<PayoutBlock> blocks);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int HeightOf(const PayoutBlock& block) const { return block.LineCount() * line_height_; }
    int AmountLeft(PayoutKind kind) const;
    void DrawBlock(QPainter& painter, const PayoutBlock& block) const;

    float scale_;
    const Font& font_;
    int line_height_;
    std::vector<PayoutBlock> blocks_;
};

}  // namespace sorvan
