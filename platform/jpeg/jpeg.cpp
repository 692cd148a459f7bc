#include "platform/jpeg/jpeg.h"

#include <jpeglib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
// After jpeglib.h, which it needs.
#include <jerror.h>

namespace sorvan {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return; ours jumps back to the call that
// began the work. Between setjmp and longjmp only plain data lives on the stack, so nothing is left undestroyed.
struct ErrorTrap {
    jpeg_error_mgr Manager;
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    int Warnings;
    bool TooManyScans;
};

void ExitByJump(j_common_ptr info) {
    ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(info->err);
    (*info->err->format_message)(info, trap->Message);
    std::longjmp(trap->Jump, 1);
}

// Warnings (level -1) are counted, traces dropped; nothing goes to stderr.
void CountWarning(j_common_ptr info, int level) {
    ErrorTrap* trap = reinterpret_cast<ErrorTrap*>(info->err);
    if (level >= 0 || trap->Warnings++ > 0) return;
    (*info->err->format_message)(info, trap->Message);
}

void InitTrap(ErrorTrap& trap) {
    jpeg_std_error(&trap.Manager);
    trap.Manager.error_exit = ExitByJump;
    trap.Manager.emit_message = CountWarning;
    trap.Message[0] = '\0';
    trap.Warnings = 0;
    trap.TooManyScans = false;
}

// A progressive file can hold scans without end, each costing a pass over the whole picture.
constexpr int kMaxScans = 500;
constexpr long kMaxCodecMemory = 768L << 20;

struct ScanWatch {
    jpeg_progress_mgr Manager;
    ErrorTrap* Trap;
};

void WatchScans(j_common_ptr info) {
    const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number <= kMaxScans) return;
    ScanWatch* watch = reinterpret_cast<ScanWatch*>(info->progress);
    watch->Trap->TooManyScans = true;
    std::snprintf(watch->Trap->Message, sizeof watch->Trap->Message, "more than %d scans", kMaxScans);
    std::longjmp(watch->Trap->Jump, 1);
}

bool IsTooLarge(JDIMENSION width, JDIMENSION height) {
    return width > kJpegMaxSide || height > kJpegMaxSide ||
           static_cast<std::int64_t>(width) * static_cast<std::int64_t>(height) > kJpegMaxPixels;
}

struct Decoding {
    RgbImage* Image;
    bool Quick;
    bool Fits = false;  // not too large to begin with
};

// The plain part of decoding, with the picture's memory given by the caller.
void Decode(jpeg_decompress_struct& info, std::string_view bytes, Decoding& decoding) {
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (IsTooLarge(info.image_width, info.image_height)) return;
    decoding.Fits = true;
    info.out_color_space = JCS_RGB;
    if (decoding.Quick) {
        info.dct_method = JDCT_IFAST;
        info.do_fancy_upsampling = FALSE;
    }
    jpeg_start_decompress(&info);
    RgbImage& image = *decoding.Image;
    image.Width = static_cast<int>(info.output_width);
    image.Height = static_cast<int>(info.output_height);
    const std::size_t row_bytes = image.RowBytes();
    image.Pixels.resize(row_bytes * static_cast<std::size_t>(image.Height));
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = image.Pixels.data() + static_cast<std::size_t>(info.output_scanline) * row_bytes;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
}

// False when a fatal error has jumped back here. Nothing but the arguments lives in this frame.
bool TryDecode(jpeg_decompress_struct& info, ErrorTrap& trap, ScanWatch& watch, std::string_view bytes,
               Decoding& decoding) {
    if (setjmp(trap.Jump) != 0) return false;
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMaxCodecMemory;
    info.progress = &watch.Manager;
    Decode(info, bytes, decoding);
    return true;
}

template <class Info>
JpegError ErrorOf(const Info& info, const ErrorTrap& trap) {
    if (trap.TooManyScans) return JpegError::TooLarge;
    switch (info.err->msg_code) {
        case JERR_IMAGE_TOO_BIG:
        case JERR_NO_BACKING_STORE:  // more memory than it may take
            return JpegError::TooLarge;
        case JERR_OUT_OF_MEMORY:
        case JERR_VIRTUAL_BUG: return JpegError::Failed;
        default: return JpegError::Damaged;
    }
}

constexpr const char* kTooLargeDetail = "larger than a picture may be";

// What the codec said of a failure or of its first warning, where it said anything.
std::string Said(const ErrorTrap& trap) {
    return trap.Message[0] != '\0' ? trap.Message : kTooLargeDetail;
}

}  // namespace

JpegDecoded DecodeJpeg(std::string_view bytes, JpegDecoding decoding) {
    if (bytes.size() < 4) return {.Error = JpegError::Damaged, .Detail = "too short for a JPEG file"};
    JpegDecoded result;
    jpeg_decompress_struct info{};
    ErrorTrap trap;
    InitTrap(trap);
    info.err = &trap.Manager;
    ScanWatch watch{{}, &trap};
    watch.Manager.progress_monitor = WatchScans;
    Decoding run{&result.Image, decoding == JpegDecoding::Quick};
    const bool finished = TryDecode(info, trap, watch, bytes, run);
    jpeg_destroy_decompress(&info);
    if (!finished) return {.Error = ErrorOf(info, trap), .Detail = Said(trap)};
    if (!run.Fits) return {.Error = JpegError::TooLarge, .Detail = kTooLargeDetail};
    if (trap.Warnings > 0) return {.Error = JpegError::Damaged, .Detail = Said(trap)};
    return result;
}

namespace {

struct Encoding {
    const RgbImage* Image;
    int Quality;
    unsigned char* Buffer = nullptr;  // libjpeg's, freed with free()
    unsigned long Size = 0;
};

void Encode(jpeg_compress_struct& info, Encoding& encoding) {
    const RgbImage& image = *encoding.Image;
    jpeg_mem_dest(&info, &encoding.Buffer, &encoding.Size);
    info.image_width = static_cast<JDIMENSION>(image.Width);
    info.image_height = static_cast<JDIMENSION>(image.Height);
    info.input_components = RgbImage::kBytesPerPixel;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, encoding.Quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const std::size_t row_bytes = image.RowBytes();
    while (info.next_scanline < info.image_height) {
        // libjpeg's rows are not const, but it only reads them.
        JSAMPROW row = const_cast<std::uint8_t*>(image.Pixels.data()) + info.next_scanline * row_bytes;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
}

bool TryEncode(jpeg_compress_struct& info, ErrorTrap& trap, Encoding& encoding) {
    if (setjmp(trap.Jump) != 0) return false;
    jpeg_create_compress(&info);
    info.mem->max_memory_to_use = kMaxCodecMemory;
    Encode(info, encoding);
    return true;
}

}  // namespace

JpegEncoded EncodeJpeg(const RgbImage& image, int quality) {
    if (image.IsEmpty() || !image.IsWhole())
        return {.Error = JpegError::Damaged, .Detail = "画像のデータが正しくありません"};
    if (IsTooLarge(static_cast<JDIMENSION>(image.Width), static_cast<JDIMENSION>(image.Height)))
        return {.Error = JpegError::TooLarge, .Detail = "画像が大きすぎます"};
    JpegEncoded result;
    jpeg_compress_struct info{};
    ErrorTrap trap;
    InitTrap(trap);
    info.err = &trap.Manager;
    Encoding encoding{&image, std::clamp(quality, kJpegMinQuality, kJpegMaxQuality)};
    if (!TryEncode(info, trap, encoding)) {
        result.Error = ErrorOf(info, trap);
        result.Detail = trap.Message;
    }
    jpeg_destroy_compress(&info);
    if (result.Error == JpegError::None && encoding.Buffer != nullptr)
        result.Bytes.assign(reinterpret_cast<char*>(encoding.Buffer), encoding.Size);
    std::free(encoding.Buffer);
    return result;
}

}  // namespace sorvan
