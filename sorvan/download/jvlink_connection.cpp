#include "sorvan/download/jvlink_connection.h"

#include "platform/jvlink/jvlink_source.h"
#include "sorvan/state/product.h"

namespace sorvan {
namespace {

constexpr std::array<TextView, 6> kCallNames = {"JVInit",   "JVSetUIProperties", "JVOpen",
                                                "JVStatus", "JVRead/JVGets",     "JVClose"};

struct Explanation {
    std::vector<JVPhase> Phases;
    std::vector<int> Codes;
    Text Words;
};

const std::vector<Explanation>& Explanations() {
    using enum JVPhase;
    static const std::vector<Explanation> explanations = {
        {{Init}, {-101, -102, -103}, "初期化に失敗しました。"},
        {{SetUIProperties}, {-100}, "パラメータが不正、またはレジストリへの保存に失敗しました。"},
        {{Open}, {-111}, "dataspecパラメータが不正です。"},
        {{Open}, {-112}, "fromdateパラメータが不正です。"},
        {{Open}, {-114}, "keyパラメータが不正です。"},
        {{Open}, {-115}, "optionパラメータが不正です。"},
        {{Open}, {-116}, "dataspecとoptionパラメータの組み合わせが不正です。"},
        {{Open, Status, Read}, {-201}, "JVLinkの初期化が行われていません。"},
        {{Open}, {-202}, "JVCloseが行われていません。"},
        {{Status, Read}, {-203}, "JVOpenが行われていません。"},
        {{Open}, {-211}, "レジストリ内容が不正です。"},
        {{Open}, {-301}, "このサービスキーは、使用できません。"},
        {{Open}, {-302}, "サービスキーの有効期限が切れています。"},
        {{Open}, {-303}, "サービスキーを入力して下さい。"},
        {{Open},
         {-401},
         "内部エラーが発生しました。\nこのエラーが頻繁に表示される場合は、JRA-VANまでお問い合わせ下さい。"},
        {{Read},
         {-401, -402, -403},
         "ダウンロードしたファイルに異常があります。\n異常ファイルを削除しましたので、ダウンロードをやり直して下さい"
         "。"},
        {{Open},
         {-411},
         "サーバーにアクセスすることができません。\nJRA-VANのサーバーメンテナンスが行われている可能性があります。"},
        {{Open},
         {-412, -413, -421, -431},
         "サーバーにアクセスすることができません。\nネットワーク接続が無効になっているか、"
         "セキュリティソフトのファイアウォール機能によって、通信が遮断されている可能性があります。"},
        {{Open}, {-501}, "ドライブにCD-ROMがセットされていないか、セットされているCD-ROMは使用できません。"},
        {{Status, Read}, {-502}, "ダウンロード処理に失敗しました。"},
        {{Read}, {-503}, "ファイルが見つかりません。"},
        {{Open}, {-504}, "サーバーメンテナンス中です。\n終了時刻は、JRA-VANホームページでご確認下さい。"},
    };
    return explanations;
}

}  // namespace

Text GetJVErrorMessage(JVPhase phase, int code) {
    if (phase == JVPhase::Open && (code == jv::kNoData || code == jv::kOpenCancelled)) return {};
    const Text message =
        Format("エラーコード：{}\n{}エラーが発生しました。", code, kCallNames[static_cast<std::size_t>(phase)]);
    for (const Explanation& row : Explanations()) {
        if (std::ranges::count(row.Phases, phase) && std::ranges::count(row.Codes, code)) {
            return message + '\n' + row.Words;
        }
    }
    return message;
}

bool HasFreeSpace(std::optional<std::uint64_t> free_bytes, int megabytes) {
    return free_bytes && *free_bytes >= static_cast<std::uint64_t>(megabytes) * 1'024'000;
}

bool CheckDiskFree(const Folders& roots, int megabytes, DownloadProgress& progress) {
    if (HasFreeSpace(GetFreeBytes(roots.DataRoot), megabytes)) return true;
    progress.ShowMessage(Format("HDD空き容量が不足しています。\n{}MB以上の空き容量を確保してください。", megabytes));
    return false;
}

JVLinkConnection::JVLinkConnection(JVLink& link, const IniFile& deploy, DownloadProgress& progress)
    : link_(link),
      software_id_(Format("{}/{}/Ver{}", GetSoftwareCodes(deploy), ProductName, VersionText.Left(4))),
      progress_(progress) {}

bool JVLinkConnection::JVLinkInit() {
    const int code = link_.JVInit(software_id_);
    if (code != 0) ShowJVError(JVPhase::Init, code);
    return code == 0;
}

void JVLinkConnection::JVLinkClose() {
    const int code = link_.JVClose();
    if (code == 0) return;
    ShowJVError(JVPhase::Close, code);
    progress_.SetLabel1(Format("終了処理エラー:{}", code));
}

void JVLinkConnection::ShowJVError(JVPhase phase, int code) {
    if (const Text message = GetJVErrorMessage(phase, code); !message.IsEmpty()) progress_.ShowMessage(message);
}

void JVLinkConnection::SetParentWindow() {
    if (link_.Version().Number(2, 1) > 1) link_.SetParentWindow(progress_.WindowHandle());
}

}  // namespace sorvan
