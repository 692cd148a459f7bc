// Paints a frame of the replay: the track, rails, poles and post, the runners, the commentary box, the order
// panel, the course map and the runners' tables.
#pragma once

#include <QImage>

#include <array>
#include <vector>

#include "ravelo/model/race.h"
#include "ravelo/window/sheets.h"

namespace ravelo {

class RaceView {
public:
    RaceView();

    // Into `image`, which is 600 x 400.
    void Paint(QImage& image, const Race& race, const Frame& frame, const Sheets& sheets);

private:
    void PaintTrack(QImage& image, const Race& race, const Frame& frame, const Sheets& sheets);
    void PaintTables(QPainter& painter, const Race& race, const Frame& frame);
    void PaintCommentary(QPainter& painter, const Frame& frame);
    // Strips of 72-pixel pieces of a sheet, each piece repeated across the view and one piece more, so that a
    // scrolling row of them is copied in one go.
    struct Strips {
        qint64 Key = 0;
        std::array<QImage, 2> Pieces;
    };
    static const QImage& Strip(Strips& strips, const QImage& sheet, int piece, int height);
    // The track's strip with the rails of the view on it, as they stand in every frame.
    const QImage& GroundStrip(const Sheets& sheets, bool two_rails, bool straight);

    QImage zoomed_;
    Strips track_strips_;
    Strips rail_strips_;
    struct Ground {
        qint64 TrackKey = 0;
        qint64 RailsKey = 0;
        bool TwoRails = false;
        std::array<QImage, 2> Views;  // straight, bend
    };
    Ground ground_;
    // The commentary's rows as last drawn. A row that types on is drawn on from where it stopped.
    struct CommentRow {
        sorvan::Text Bytes;
        QImage Image;
        int Width = 0;  // of the part drawn on
    };
    std::vector<CommentRow> comment_rows_;
};

// "ＳＴＯＰ..." over the view while the replay is paused.
void PaintPauseBanner(QPainter& painter);

}  // namespace ravelo
