#include "ravelo/model/settings.h"

#include "platform/files.h"

namespace ravelo {

Settings ReadSettings(const std::optional<std::string>& content) {
    Settings settings;
    if (!content) return settings;
    const std::vector<sorvan::TextView> lines = sorvan::SplitLines(*content);
    if (lines.size() < 2) return settings;
    const TextView boxes = lines[0];
    bool* const choices[] = {&settings.Choice.CloseQuestion, &settings.Choice.RunnersTable,
                             &settings.Choice.DefaultFocus, &settings.Choice.NumberedNames};
    for (int i = 0; i < 4; ++i) {
        const char c = boxes.At(i + 1);
        if (sorvan::IsDigit(c)) *choices[i] = c != '0';
    }
    settings.ViewSize = std::clamp(lines[1].ToInt(6), kMinViewSize, kMaxViewSize);
    settings.WaitTime = lines.size() > 2 ? std::clamp(lines[2].ToInt(0), 0, kMaxWait) : 0;
    return settings;
}

std::string WriteSettings(const Settings& settings) {
    const auto digit = [](bool on) { return on ? '1' : '0'; };
    std::string content;
    content += digit(settings.Choice.CloseQuestion);
    content += digit(settings.Choice.RunnersTable);
    content += digit(settings.Choice.DefaultFocus);
    content += digit(settings.Choice.NumberedNames);
    content += "\r\n" + std::to_string(settings.ViewSize) + "\r\n" + std::to_string(settings.WaitTime) + "\r\n";
    return content;
}

}  // namespace ravelo
