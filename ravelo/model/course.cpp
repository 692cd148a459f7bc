#include "ravelo/model/course.h"

#include <array>

namespace ravelo {
namespace {

// One row of the course tables. Straight 0 refuses the course.
struct Row {
    int Straight;
    int MapX;
    int MapY;
    int MapGoalX;
    float SpeedBend;
    float SpeedStraight;
    int Pole;  // turf rows all use 3
    int Rail1, Rail2;
    int Post1, Post2;
};

constexpr bool IsOuterTurf(int track) {
    return track == 12 || track == 13 || track == 16 || track == 18 || track == 19 || track == 22;
}
constexpr bool IsTurfCourse(int track) {
    return track >= 11 && track <= 22;
}

Row TurfRow(int code, int year, int yyyymm, int track) {
    const bool outer = IsOuterTurf(track);
    const bool course = IsTurfCourse(track);
    switch (code) {
        case 1: return {266, 108, 23, 44, 0.11f, 0.17f, 3, 0, 0, 1, 2};
        case 2: return {262, 101, 20, 42, 0.11f, 0.17f, 3, 0, 4, 1, 4};
        case 3: return {292, 105, 26, 45, 0.1f, 0.145f, 3, 0, 0, 1, 5};
        case 4:
            if (!course) return {};
            if (year >= 2001) {
                return outer ? Row{659, 30, 50, 85, 0.085f, 0.085f, 3, 0, 0, 4, 2}
                             : Row{359, 47, 43, 85, 0.02f, 0.08f, 3, 0, 0, 4, 2};
            }
            return outer ? Row{427, 113, 38, 49, 0.105f, 0.11f, 3, 0, 0, 4, 2}
                         : Row{327, 95, 26, 49, 0.1f, 0.115f, 3, 0, 0, 4, 2};
        case 5: return {year >= 2003 ? 525 : 500, 4, 52, 68, 0.07f, 0.107f, 3, 0, 1, 1, 9};
        case 6: return {310, 111, 46, 48, 0.085f, 0.135f, 3, 0, 2, 1, 5};
        case 7: return {314, 9, 24, 68, 0.105f, 0.155f, 3, 0, 4, 1, 5};
        case 8:
            if (!course) return {};
            return outer ? Row{404, 112, 46, 60, 0.055f, 0.095f, 3, 0, 0, 1, 8}
                         : Row{328, 107, 38, 60, 0.06f, 0.11f, 3, 0, 0, 1, 8};
        case 9:
            if (yyyymm > 200611) {
                if (!course) return {};
                return outer ? Row{474, 109, 54, 35, 0.095f, 0.12f, 3, 0, 2, 1, 5}
                             : Row{356, 92, 40, 35, 0.09f, 0.125f, 3, 0, 2, 1, 5};
            }
            return {353, 105, 43, 42, 0.08f, 0.13f, 3, 0, 2, 1, 5};
        case 10: return {293, 107, 22, 45, 0.11f, 0.16f, 3, 0, 3, 1, 8};
        default: return {};
    }
}

Row DirtRow(int code, int year, int month, int yyyymm) {
    switch (code) {
        case 1: return {264, 103, 21, 44, 0.105f, 0.16f, 0, 0, -1, 2, -1};
        case 2: return {260, 91, 18, 43, 0.105f, 0.17f, 2, 0, -1, 4, -1};
        case 3:
            if (year > 2004 || (year == 2004 && month > 9)) return {295, 94, 21, 46, 0.115f, 0.135f, 4, 4, -1, 5, -1};
            return {267, 90, 19, 46, 0.115f, 0.15f, 4, 4, -1, 5, -1};
        case 4:
            if (year >= 2001) return {354, 56, 28, 85, 0.065f, 0.078f, 1, 0, -1, 6, -1};
            return {326, 90, 25, 48, 0.08f, 0.11f, 1, 0, -1, 6, -1};
        case 5:
            if (year >= 2003) return {501, 10, 50, 67, 0.04f, 0.1f, 0, 1, 0, 3, 7};
            return {467, 8, 46, 67, 0.04f, 0.11f, 0, 1, 0, 3, 7};
        case 6: return {308, 103, 35, 48, 0.11f, 0.125f, 1, 0, 2, 7, 5};
        case 7: return {312, 18, 22, 67, 0.095f, 0.14f, 4, 0, -1, 7, -1};
        case 8: return {329, 102, 31, 61, 0.065f, 0.105f, 2, 0, 3, 10, 8};
        case 9:
            if (yyyymm > 200611) return {352, 87, 36, 36, 0.09f, 0.12f, 1, 0, -1, 2, -1};
            return {352, 101, 38, 43, 0.09f, 0.115f, 1, 0, -1, 2, -1};
        case 10: return {291, 93, 16, 46, 0.115f, 0.16f, 0, 0, 0, 6, 0};
        default: return {};
    }
}

}  // namespace

std::optional<CourseGeometry> SetCourse(TextView race_line, bool inner_turf) {
    const int year = race_line.Number(1, 4);
    const int month = race_line.Number(5, 2);
    const int yyyymm = race_line.Number(1, 6);
    const int code = race_line.Number(9, 2);
    const int track = race_line.Number(62, 2);
    const bool dirt = track > 22;

    CourseGeometry course;
    course.MapTurn = code == 5 || code == 7 || (code == 4 && year >= 2001) ? +1 : -1;
    if (IsTurfCourse(track)) inner_turf = !IsOuterTurf(track);
    course.InnerTurf = inner_turf;

    const Row row = dirt ? DirtRow(code, year, month, yyyymm) : TurfRow(code, year, yyyymm, track);
    if (row.Straight == 0) return std::nullopt;
    course.StraightLength = row.Straight;
    course.MapX = row.MapX;
    course.MapY = row.MapY;
    course.MapGoalX = row.MapGoalX;
    course.MapSpeedBend = row.SpeedBend;
    course.MapSpeedStraight = row.SpeedStraight;
    if (row.Straight >= 600) {
        course.BendLeft = 0;
        course.StraightLeft = 600;
    } else {
        course.BendLeft = static_cast<float>(600 - row.Straight);
        course.StraightLeft = static_cast<float>(row.Straight);
    }

    CoursePictures& pictures = course.Pictures;
    pictures.Dirt = dirt;
    pictures.ShaftStyle = dirt ? 1 : 0;
    pictures.PoleStyle = dirt ? row.Pole : 3;
    pictures.SignRow = dirt ? 2 : code == 10 ? 2 : 1;
    pictures.Rails[0] = row.Rail1;
    pictures.Rails[1] = row.Rail2;
    pictures.Posts[0] = row.Post1;
    pictures.Posts[1] = row.Post2;
    course.TwoRails = row.Rail1 != -1 && row.Rail2 != -1;
    pictures.PostColumn = code - 1;
    if (code == 4 && year >= 2001) {
        pictures.MapX = 600;
        pictures.MapY = 0;
    } else if (code == 9 && yyyymm > 200611) {
        pictures.MapX = 600;
        pictures.MapY = 80;
    } else {
        pictures.MapX = ((code + 1) / 2 - 1) * 120;
        pictures.MapY = code % 2 == 1 ? 0 : 80;
    }
    return course;
}

}  // namespace ravelo
