#include "common/controls/grid_table.h"

namespace sorvan {

const GridTableRow* FindGridTableRow(const QString& grid_name) {
    // The slots are positions in Grid.dat and must not move.
    static const GridTableRow rows[] = {
        {"SG_Nittei", 0, 2, {60, 76, kKeepWidth, 32, 76, kKeepWidth, 32, 76, kKeepWidth, 32}},
        {"SG_Race", 2, 1, {60, 228, 228, 228}},
        {"SG_KakoKekka", 3, 3, {64, 50, 162, 30, 66, 42, 32, kKeepWidth, kKeepWidth, 80, 80, 80}},
        {"SG_DenmaS", 0, 0, {18, 18, 114, 58}},
        {"SG_Hanro", 7, 2, {104, 30, 76, 76, 76, 76, 190}},
        {"SG_Sankou", 9, 4, {68, 54, 42, 32, 54, 42, 88, 30, 76, 18, 128, 18, 18, 42, 0, 30, 24, 18, 512}},
        {"SG_Jouken", 13, 4, {18, 18, 114, 58, 108, 30, 30, 30, 30, 30, 30, 30, 50, 50, 50, 54, 42, 42}},
        {"SG_Seiseki", 17, 3, {18, 18, 18, 130, 28, 82, 40, 52, 28, 94, 58, 52, 22}},
        {"SG_IkouSeiseki", 20, 3, {18, 18, 18, 130}},
        {"SG_Bakenchou", 23, 2, {108, 62, 74, 54, 54, 60, 32, 60, 162, 96}},
        {"SG_Baken", 25, 2, {108, 32, 356, 32, 60, 54, 60, 60}},
        {"SG_Henkou", 27, 1, {32, 116, 324, 74}},
        {"SG_TouhyouList", 28, 2, {116, 68, 36, 32, 332, 46, 54, 46}},
        {"SG_Haibun", 30, 2, {116, 68, 32, 56, 46, 54, 54, 0}},
        {"SG_UmaSeiseki", 32, 5, {66, 30, 42, 30, 18, 18, 18, 18, 42, 28, 12, 36,
                                  42, 18, 42, 30, 30, 36, 36, 18, 72, 66, 24, 24}},
        {"SG_UmaComment", 37, 1, {66, 30, 42}},
        {"SG_UmaShukei", 38, 4, {128, 30, 30, 30, 30, 30, 30, 30, 50, 50, 50, 54, 54, 42, 42, 42}},
        {"SG_JRV", 0, 0, {18, 22, 124}},
        {"SG_Kaisai", 43, 2, {60, 92, 108, 108, 80, 48, 48}},
        {"SG_Bunseki", 45, 3, {28, 116, 116, 60, 54, 90, 44, 90, 32, 78, 42, 44, 49}},
        {"SG_SeisekiList", 48, 2, {182, 32, 68, 44, 32, 78, 78, 78, 36, 74}},
        {"SG_Check", 50, 5, {32,  kKeepWidth, 112, 30,  18,  68,  288, 128, 128, 128, 128,
                             128, 80,         112, 112, 112, 112, 146, 42,  42,  42}},
        {"SG_Result", 55, 3, {kKeepWidth, 66, 80, 42, 116, 48, 18, 18, 54, 30, 36, 42, 42}},
        {"SG_GroupeResult", 58, 3, {88, 30, 30, 30, 30, 30, 30, 30, 50, 50, 50, 54, 54, 42, 42}},
        // The standard lap list's fourth column holds a course record such as "1.34.5(基準)": twelve half-width
        // characters, which need 84 to show whole.
        {"SG_Laptime", 61, 6, {92, 72, 128, 84, 46, 46, 32}},
        {"SG_CKList", 67, 4, {56, 32, 108, 42, 42, 42, 42, 42, 42, 42, 42, 42, 42, 38, 38, 64, 18}},
        {"SG_Kyoudai", 0, 0, {112, 30, 128, 128, 80, 80, 42, 18, 68}},
    };
    for (const GridTableRow& row : rows) {
        if (grid_name == QLatin1String(row.Name)) return &row;
    }
    return nullptr;
}

}  // namespace sorvan
