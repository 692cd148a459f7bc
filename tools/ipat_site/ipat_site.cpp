#include "tools/ipat_site/ipat_site.h"

#include <fmt/format.h>

#include <QSslConfiguration>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QUrl>

namespace sorvan {
namespace {

// The blank line after the head of a request, and the one header that the site reads, in lower case.
constexpr std::string_view kHeadEnd = "\r\n\r\n";
constexpr QByteArrayView kContentLength = "content-length:";

const char* const kBetTypes[] = {"単勝", "複勝", "枠連", "馬連", "ワイド", "馬単", "３連複", "３連単"};

// The methods as the list offers them, with the code that a bet records.
const std::pair<const char*, const char*> kMethods[] = {
    {"normal", "通常"},       {"box", "ボックス"},       {"formation", "フォーメーション"},
    {"nagashi", "ながし"},    {"jiku1", "軸１頭ながし"}, {"jiku2", "軸２頭ながし"},
    {"1st", "１着ながし"},    {"2nd", "２着ながし"},     {"3rd", "３着ながし"},
    {"23", "２，３着ながし"}, {"13", "１，３着ながし"},  {"12", "１，２着ながし"},
};

std::string Page(const std::string& title, const std::string& body) {
    const std::string head = title.empty() ? "" : "<title>" + title + "</title>";
    return "<!DOCTYPE html><html><head><meta charset=\"Shift_JIS\">" + head + "</head><body>" + body + "</body></html>";
}

std::string Http(const std::string& page_utf8, int status = 200) {
    const std::string body(Text::FromUtf8(page_utf8).Bytes());
    return fmt::format(
               "HTTP/1.1 {} {}\r\nContent-Type: text/html; charset=Shift_JIS\r\nContent-Length: {}\r\n"
               "Cache-Control: no-store\r\nConnection: close\r\n\r\n",
               status,
               status == 200   ? "OK"
               : status == 400 ? "Bad Request"
                               : "Not Found",
               body.size()) +
           body;
}

std::string Decode(const std::string& encoded) {
    std::string plus = encoded;
    std::replace(plus.begin(), plus.end(), '+', ' ');
    return QByteArray::fromPercentEncoding(QByteArray::fromStdString(plus)).toStdString();
}

// Every piece between the separators, the empty ones too.
std::vector<std::string> Split(const std::string& text, std::string_view separator) {
    std::vector<std::string> pieces;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find(separator, at), text.size());
        pieces.push_back(text.substr(at, end - at));
        at = end + separator.size();
    }
    return pieces;
}

std::map<std::string, std::string> ParseFields(const std::string& text) {
    std::map<std::string, std::string> fields;
    for (const std::string& pair : Split(text, "&")) {
        const std::size_t equals = pair.find('=');
        if (!pair.empty())
            fields[Decode(pair.substr(0, equals))] = equals == std::string::npos ? "" : Decode(pair.substr(equals + 1));
    }
    return fields;
}

std::string Field(const std::map<std::string, std::string>& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
}

std::string Options(const std::vector<std::pair<std::string, std::string>>& items) {
    std::string html = "<option value=\"\">選択して下さい</option>";
    for (const auto& [value, text] : items) html += "<option value=\"" + value + "\">" + text + "</option>";
    return html;
}

std::string ButtonForm(const std::string& action, const std::string& caption) {
    return "<form action=\"" + action + "\" method=\"post\"><input type=\"submit\" value=\"" + caption + "\"></form>";
}

constexpr const char* kVoteScript = R"js(
<script>
var changes = {JYO: 0, Race: 0, Siki: 0, Kumi: 0};
function changed(name) {
  changes[name]++;
  document.forms['form2'].elements['changes'].value = JSON.stringify(changes);
}
function setBet() {
  var input = document.forms[1], boxes = document.forms['form5'].elements, seen = {}, columns = [[], [], []];
  var same = 0, multi = 0;
  for (var i = 0; i < boxes.length; ++i) {
    var box = boxes[i];
    if (box.type !== 'checkbox') continue;
    if (box.value === '99') { if (box.checked) same = 1; continue; }
    if (box.value === '20') { if (box.checked) multi = 1; continue; }
    var n = parseInt(box.value, 10);
    if (!(n >= 1 && n <= 18)) continue;
    var column = seen[n] || 0;
    seen[n] = column + 1;
    if (box.checked) columns[column].push(n);
  }
  var picked = function (name) { var s = input.elements[name]; return s.options[s.selectedIndex].value; };
  var bet = 'jyo=' + picked('JYO') + ' race=' + picked('Race') + ' siki=' + picked('Siki') + ' kumi=' + picked('Kumi') +
            ' maisuu=' + input.elements['maisuu'].value + ' c1=' + columns[0].join(',') + ' c2=' + columns[1].join(',') +
            ' c3=' + columns[2].join(',') + ' same=' + same + ' multi=' + multi;
  if (columns[0].length === 0) { alert('買い目を選択して下さい。'); return; }
  var basket = document.forms['form2'].elements['bets'];
  basket.value = basket.value ? basket.value + '|' + bet : bet;
  for (var j = 0; j < boxes.length; ++j) if (boxes[j].type === 'checkbox') boxes[j].checked = false;
  document.getElementById('count').textContent = basket.value.split('|').length;
  if (document.forms['elsewhere']) document.forms['elsewhere'].submit();
}
</script>
)js";

}  // namespace

IpatSite::IpatSite(SiteSetup setup) : setup_(std::move(setup)) {
    if (setup_.Certificate.isNull()) {
        server_ = std::make_unique<QTcpServer>();
    } else {
        auto ssl = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(setup_.Certificate);
        configuration.setPrivateKey(setup_.Key);
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        ssl->setSslConfiguration(configuration);
        server_ = std::move(ssl);
    }
    connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) Accept(socket);
    });
    server_->listen(QHostAddress::LocalHost);
}

IpatSite::~IpatSite() = default;

int IpatSite::Port() const {
    return server_->serverPort();
}

const char* IpatSite::Scheme() const {
    return setup_.Certificate.isNull() ? "http" : "https";
}

Text IpatSite::StartAddress() const {
    return Text::FromUtf8(fmt::format("{}://127.0.0.1:{}/", Scheme(), Port()));
}

void IpatSite::Accept(QTcpSocket* socket) {
    pending_[socket];
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(*socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        pending_.erase(socket);
        socket->deleteLater();
    });
    if (socket->bytesAvailable() > 0) Read(*socket);
}

void IpatSite::Read(QTcpSocket& socket) {
    std::string& bytes = pending_[&socket];
    bytes += socket.readAll().toStdString();
    const std::size_t head_end = bytes.find(kHeadEnd);
    if (head_end == std::string::npos) return;
    const std::string head = bytes.substr(0, head_end);
    std::size_t length = 0;
    for (const std::string& field : Split(head, "\r\n")) {
        const QByteArray line = QByteArray::fromStdString(field).toLower();
        if (line.startsWith(kContentLength)) length = line.mid(kContentLength.size()).trimmed().toULong();
    }
    const std::size_t body = head_end + kHeadEnd.size();
    if (bytes.size() < body + length) return;
    const std::string first = head.substr(0, head.find("\r\n"));
    const std::size_t space = first.find(' ');
    if (space == std::string::npos) {
        // A request line needs a method and a target.
        bytes.clear();
        socket.write(QByteArray::fromStdString(Http(Page("IPATエラー", "<p>不正な要求です。</p>"), 400)));
        socket.disconnectFromHost();
        return;
    }
    Request request;
    request.Method = first.substr(0, space);
    std::string target = first.substr(space + 1);
    target = target.substr(0, target.find(' '));
    const std::size_t query = target.find('?');
    request.Path = target.substr(0, query);
    if (query != std::string::npos) request.Fields = ParseFields(target.substr(query + 1));
    for (auto& [name, value] : ParseFields(bytes.substr(body, length))) request.Fields[name] = value;
    bytes.clear();
    socket.write(QByteArray::fromStdString(Answer(request)));
    socket.disconnectFromHost();
}

void IpatSite::Log(const Request& request) {
    std::string logged = request.Method + " " + request.Path;
    for (const auto& [name, value] : request.Fields) {
        const bool secret =
            name == "inetid" || name == "i" || name == "p" || name == "r" || name == "i2" || name == "p2";
        logged += " " + name + "=" + (secret ? "*" + std::to_string(value.size()) : value);
    }
    requests_.push_back(logged);
}

std::string IpatSite::VotePage() const {
    std::vector<std::pair<std::string, std::string>> courses, races, types, methods;
    for (const SiteMeeting& meeting : setup_.Meetings)
        courses.emplace_back(std::string(meeting.CourseCode.Bytes()), ToUtf8(meeting.Label));
    int most = 0;
    for (const SiteMeeting& meeting : setup_.Meetings) most = std::max(most, meeting.Races);
    for (int race = 1; race <= most; ++race)
        races.emplace_back(std::to_string(race), race < 10 ? fmt::format("{} R", race) : fmt::format("{}R", race));
    for (int type = 0; type < 8; ++type) types.emplace_back(std::to_string(type), kBetTypes[type]);
    for (const auto& [code, text] : kMethods) methods.emplace_back(code, text);
    const auto select = [](const std::string& name, const std::string& options) {
        return "<select name=\"" + name + "\" onchange=\"changed('" + name + "')\">" + options + "</select>";
    };
    std::string boxes = "<input type=\"checkbox\" name=\"all\">全て";
    if (setup_.Fault != SiteFault::MissingForm) {
        for (int column = 1; column <= 3; ++column) {
            boxes += fmt::format("<div>{}列", column);
            for (int n = 1; n <= 18; ++n) boxes += fmt::format("<input type=\"checkbox\" value=\"{}\">{}", n, n);
            boxes += "</div>";
        }
        boxes +=
            "<input type=\"checkbox\" value=\"99\">同枠 <input type=\"checkbox\" value=\"20\">マルチ "
            "<input type=\"button\" value=\"セット\" onclick=\"setBet()\">";
    }
    const std::string finish = setup_.Fault == SiteFault::NoFinish ? "次へ" : "入力終了";
    const std::string elsewhere =
        setup_.Fault == SiteFault::ForeignSet
            ? fmt::format("<form name=\"elsewhere\" action=\"https://localhost:{}/count\" method=\"post\"></form>",
                          Port())
            : std::string();
    const std::string form =
        "<form name=\"head\" action=\"/menu\" method=\"post\"></form><form name=\"form1\">" +
        select("JYO", Options(courses)) + select("Race", Options(races)) + select("Siki", Options(types)) +
        select("Kumi", Options(methods)) + "<input type=\"text\" name=\"maisuu\" size=\"4\">00円</form>" +
        (setup_.Fault == SiteFault::MissingForm ? std::string("<form name=\"form4\">" + boxes + "</form>")
                                                : "<form name=\"form5\">" + boxes + "</form>") +
        "<p>セット済み <span id=\"count\">0</span>件</p><form name=\"form2\" action=\"/total\" "
        "method=\"post\"><input type=\"hidden\" name=\"bets\"><input type=\"hidden\" name=\"changes\">"
        "<input type=\"submit\" name=\"submit3\" value=\"" +
        finish + "\"></form>" + elsewhere;
    return Http(Page("IPAT投票入力", kVoteScript + form));
}

std::string IpatSite::TotalPage(const Request& request) {
    if (setup_.Fault == SiteFault::RefuseBasket)
        return Http(Page("IPATエラー", "<p>ただいま投票を受け付けておりません。</p>"));
    std::string list;
    const std::string basket = Field(request.Fields, "bets");
    for (const std::string& bet : basket.empty() ? std::vector<std::string>() : Split(basket, "|")) {
        bets_.push_back(bet);
        list += "<li>" + bet + "</li>";
    }
    const QByteArray changes = QByteArray::fromStdString(Field(request.Fields, "changes"));
    for (const char* name : {"JYO", "Race", "Siki", "Kumi"}) {
        const QByteArray key = QByteArray("\"") + name + "\":";
        const qsizetype at = changes.indexOf(key);
        if (at < 0) continue;
        QByteArray digits;
        for (qsizetype k = at + key.size(); k < changes.size() && changes[k] >= '0' && changes[k] <= '9'; ++k)
            digits += changes[k];
        changes_[name] += digits.toInt();
    }
    emit BetsReceived();
    return Http(Page("IPAT合計金額入力",
                     "<ul>" + list +
                         "</ul><form name=\"s\" action=\"/result\" method=\"post\">加入者番号 <input "
                         "type=\"password\" name=\"i\"> 暗証番号 <input type=\"password\" name=\"p\"> P-ARS番号 "
                         "<input type=\"password\" name=\"r\"> 合計金額 <input type=\"text\" name=\"total\">円 "
                         "<input type=\"submit\" value=\"投票\"></form>"));
}

std::string IpatSite::Answer(const Request& request) {
    Log(request);
    emit RequestArrived();
    const SiteLogin& login = setup_.Login;
    const auto is = [&](const std::string& name, const Text& expected) {
        return Field(request.Fields, name) == expected.Bytes();
    };
    const std::string& path = request.Path;

    if (path == "/") {
        const std::string action = setup_.Fault == SiteFault::ForeignHost
                                       ? fmt::format("{}://localhost:{}/member", Scheme(), Port())
                                       : std::string("/member");
        return Http(
            Page("IPAT投票　ログイン",
                 "<h1>IPAT投票</h1><form name=\"FORM1\" action=\"" + action +
                     "\" method=\"post\" target=\"_blank\">INET-ID <input type=\"text\" name=\"inetid\"></form>"));
    }
    if (path == "/member") {
        if (!is("inetid", login.InetId)) return Http(Page("IPAT投票　ログイン", "<p>INET-IDが違います。</p>"));
        const std::string script =
            "<script>function gather(){var f=document.forms['FORM3'];"
            "f.elements['i2'].value=document.forms['FORM1'].elements['i'].value;"
            "f.elements['p2'].value=document.forms['FORM2'].elements['p'].value;return true;}</script>";
        return Http(Page("IPAT投票　ログイン",
                         script + "<form name=\"FORM1\">加入者番号 <input type=\"password\" name=\"i\"></form>"
                                  "<form name=\"FORM2\">暗証番号 <input type=\"password\" name=\"p\"></form>"
                                  "<form name=\"FORM3\" action=\"/login\" method=\"post\" onsubmit=\"return gather()\">"
                                  "P-ARS番号 <input type=\"password\" name=\"r\"><input type=\"hidden\" name=\"i2\">"
                                  "<input type=\"hidden\" name=\"p2\"></form>"));
    }
    if (path == "/login") {
        const bool right = is("i2", login.Kanyusha) && is("p2", login.Pin) && is("r", login.Pars);
        if (!right || setup_.Fault == SiteFault::RejectLogin) {
            return Http(Page("IPAT投票　ログイン",
                             "<p>加入者番号、暗証番号、P-ARS番号のいずれかが違います。</p>"
                             "<form name=\"FORM1\"><input type=\"password\" name=\"i\"></form>"
                             "<form name=\"FORM2\"><input type=\"password\" name=\"p\"></form>"
                             "<form name=\"FORM3\" action=\"/login\" method=\"post\"><input type=\"password\" "
                             "name=\"r\"></form>"));
        }
        logged_in_ = true;
        if (setup_.Fault == SiteFault::UnknownTitle)
            return Http(Page("IPATメンテナンス中", "<p>ただいまメンテナンス中です。</p>"));
        const std::string title = setup_.Fault == SiteFault::NoTitle ? "" : "IPATお知らせ";
        return Http(Page(title, "<p>お知らせはありません。</p>" + ButtonForm("/menu", "次へ")));
    }
    if (!logged_in_) return Http(Page("IPATエラー", "<p>ログインして下さい。</p>"), 404);
    if (path == "/menu") {
        const bool other = setup_.Fault == SiteFault::OtherMenu;
        return Http(Page("IPAT投票メインメニュー", ButtonForm("/vote", other ? "投票" : "投票入力") +
                                                       ButtonForm("/inquiry", other ? "照会" : "照会メニュー") +
                                                       ButtonForm("/logout", "終了")));
    }
    if (path == "/vote") return VotePage();
    if (path == "/total") return TotalPage(request);
    if (path == "/result") return Http(Page("IPAT投票結果", "<p>投票を受け付けました。</p>"));
    if (path == "/inquiry") {
        return Http(Page("IPAT照会ログイン",
                         "<form name=\"FORM1\" action=\"/inquirymenu\" method=\"post\">加入者番号 <input "
                         "type=\"password\" name=\"i\"> P-ARS番号 <input type=\"password\" name=\"r\"> 暗証番号 <input "
                         "type=\"password\" name=\"p\"> <input type=\"submit\" value=\"" +
                             std::string(setup_.Fault == SiteFault::OtherInquiry ? "送信" : "ＯＫ") +
                             "\"> <input type=\"reset\" value=\"クリア\"></form>"));
    }
    if (path == "/inquirymenu") {
        return Http(Page("IPAT照会メニュー", ButtonForm("/menu", "戻る") +
                                                 "<form name=\"FORM6\" action=\"/balance\" method=\"post\"><input "
                                                 "type=\"submit\" value=\"残高照会\"></form>"));
    }
    if (path == "/balance") return Http(Page("IPAT残高照会", "<p>購入限度額 10,000円</p>"));
    if (path == "/logout") return Http(Page("IPATログアウト", "<p>ご利用ありがとうございました。</p>"));
    return Http(Page("IPATエラー", "<p>ページがありません。</p>"), 404);
}

}  // namespace sorvan
