// The panels that edit the options: the basic settings with their tabs, and the first set-up. And the version.

#include <QStackedWidget>

#include "common/controls/panels.h"
#include "common/controls/tab_strip.h"
#include "platform/ui/message_box.h"
#include "sorvan/shell/settings/option_pages.h"
#include "sorvan/shell/settings/panels.h"
#include "sorvan/state/product.h"
#include "sorvan/state/settings_files.h"
#include "sorvan/windows/icons.h"

namespace sorvan {
namespace {

struct PageRow {
    const char* Tab;
    const char* Name;
    void (*Build)(const OptionPage&);
    bool NeedsRestart = false;
};

constexpr PageRow kPages[] = {
    {"基本", "P_Kihon1", BuildBasicPage, true},       {"データ", "P_KihonData", BuildDataPage},
    {"出馬表", "P_KihonDenma", BuildDenmaPage, true}, {"成績・馬", "P_KihonSeiseki", BuildSeisekiPage},
    {"投票", "P_KihonTouhyou", BuildTouhyouPage},     {"Ravelo", "P_KihonRavelo", BuildRaveloPage, true},
    {"色", "P_KihonColor", BuildColorPage},           {"近距離", "P_Kinkyori", BuildKinkyoriPage},
    {"その他", "P_KihonEtc", BuildEtcPage},
};

class OptionsPanel : public SettingsPanel {
public:
    bool Store() override {
        for (const auto& step : steps_) step();
        services_.State.Settings = work_;
        return true;
    }

protected:
    explicit OptionsPanel(const Services& services) : services_(services), work_(services.State.Settings) {}

    const Services services_;
    Options work_;
    StoreSteps steps_;
};

class KihonPanel : public OptionsPanel {
public:
    explicit KihonPanel(const Services& services) : OptionsPanel(services) {
        setObjectName("P_Kihon");
        setMinimumSize(616, 420);
        auto* tabs = MakeNamed<TabStrip>("SG_KihonTab", 68);
        auto* pages = new QStackedWidget;
        Lines captions;
        for (const PageRow& row : kPages) {
            captions.push_back(Text::FromUtf8(row.Tab));
            pages->addWidget(MakePage(row));
        }
        tabs->SetTabs(captions);
        tabs->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        tabs->SetTabHook([pages](int tab) {
            pages->setCurrentIndex(tab);
            return true;
        });

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(tabs);
        layout->addWidget(pages);
    }

    bool Store() override {
        OptionsPanel::Store();
        DropWhatIsNoLongerRemembered(services_.State);
        return true;
    }

private:
    QWidget* MakePage(const PageRow& row) {
        auto* page = MakeNamed<QWidget>(row.Name);
        auto* layout = new QGridLayout(page);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->setHorizontalSpacing(12);
        const std::array columns{new QVBoxLayout, new QVBoxLayout};
        for (int col = 0; col < 2; ++col) {
            layout->addLayout(columns[col], 0, col);
            layout->setColumnStretch(col, 1);
            columns[col]->setSpacing(10);
        }
        row.Build({services_, work_, steps_, *columns[0], *columns[1]});
        for (QVBoxLayout* column : columns) column->addStretch();
        if (row.NeedsRestart) layout->addWidget(MakeLabel("※の設定は、再起動後に有効になります。"_t), 1, 0, 1, 2);
        return page;
    }
};

class SetUpPanel : public OptionsPanel {
public:
    explicit SetUpPanel(const Services& services) : OptionsPanel(services) {
        setObjectName("P_SetUp");
        OptionRows rows(*new QVBoxLayout(this), steps_);
        rows.Number("KakoData", "過去成績"_t, months_, {.Min = 1, .Max = 12, .Unit = "ヶ月分をダウンロード"_t});
        AddDataGroup(rows, "データ設定"_t, work_, services_, steps_);
        ShowMessage(
            "初期セットアップを行います。\n\nBranticのデータベースモードとデータを共用する場合は\n"
            "「Branticとデータを共用」をチェックして下さい。\n\n"
            "坂路調教データは量が多いため、「坂路調教データをダウンロード」をチェックした場合は\n"
            "セットアップにかかる時間が大幅に増えます。"_t);
    }

    bool Store() override {
        OptionsPanel::Store();
        services_.State.KakoDataMonths = months_;
        ShowMessage(
            services_.State.Roots.Kyouyou
                ? "最新データをダウンロードします。\n過去１年以内に、Branticでデータをダウンロードしている場合は、"
                  "「CD-ROMを持っていない」を選択して下さい。"_t
                : "初期セットアップを開始します。"_t);
        return true;
    }

private:
    int months_ = 12;
};

}  // namespace

SettingsPanel* MakeKihonPanel(const Services& services) {
    return new KihonPanel(services);
}

SettingsPanel* MakeSetUpPanel(const Services& services) {
    return new SetUpPanel(services);
}

SettingsPanel* MakeVersionPanel(TextView jvlink_version, QWidget& ok_button) {
    auto* icon = MakeLabel({}, "I_Icon");
    icon->setPixmap(GetIcon("app").pixmap(48));
    auto* name = MakeNamed<TGradationPanelN>("GP_Version");
    name->SetCaption(ProductName);
    name->SetColors(palette::kTitle);
    name->SetGradationBevel(false);
    name->SetFontColor(kWhite);
    name->setFont(ToQFont({.Points = 12, .Bold = true}));
    name->setMinimumWidth(220);
    const Text jvlink = Format("JV-Link Version {}.{}.{}", jvlink_version.Number(1, 2), jvlink_version.Field(3, 1),
                               jvlink_version.Field(4, 1));

    auto* panel = MakeNamed<SettingsPanel>("P_Version");
    auto* layout = new QGridLayout(panel);
    layout->setSpacing(8);
    layout->addWidget(icon, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    layout->addWidget(MakeLabel(Format("Version {}", VersionText), "L_Version"), 1, 1);
    layout->addWidget(MakeLabel(jvlink, "L_JVLinkVersion"), 2, 1);
    layout->addWidget(&ok_button, 3, 1, Qt::AlignRight);
    return panel;
}

}  // namespace sorvan
