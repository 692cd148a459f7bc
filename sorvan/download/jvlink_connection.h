// What every download does around its JV-Link calls: the space check, opening and closing, and error messages.
#pragma once

#include <optional>

#include "platform/ini_file.h"
#include "platform/jvlink/jvlink.h"
#include "sorvan/download/download_progress.h"
#include "sorvan/state/folders.h"

namespace sorvan {

// The call that failed.
enum class JVPhase { Init, SetUIProperties, Open, Status, Read, Close };

// Empty for the results of an open that are no errors.
Text GetJVErrorMessage(JVPhase phase, int code);

// The free space that a download needs on the data root's volume before it begins; the store's first download, which
// sets it up, needs more.
inline constexpr int kDownloadMegabytes = 100;
inline constexpr int kFirstSetupMegabytes = 200;

// A megabyte counts 1,024,000 bytes here. A volume whose free space is unknown is full.
bool HasFreeSpace(std::optional<std::uint64_t> free_bytes, int megabytes);
// Tells the user when the data root's volume has less.
bool CheckDiskFree(const Folders& roots, int megabytes, DownloadProgress& progress);

class JVLinkConnection {
public:
    JVLinkConnection(JVLink& link, const IniFile& deploy, DownloadProgress& progress);

    JVLink& Link() const { return link_; }

    // Both tell the user of a failure.
    bool JVLinkInit();
    void JVLinkClose();
    void ShowJVError(JVPhase phase, int code);
    // Before each open: gives JV-Link the main window, if its version takes one.
    void SetParentWindow();

private:
    JVLink& link_;
    Text software_id_;
    DownloadProgress& progress_;
};

}  // namespace sorvan
