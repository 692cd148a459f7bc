// A rectangle in the settings files: four 32-bit numbers.
#pragma once

#include "platform/bounds.h"
#include "platform/bytes.h"

namespace sorvan {

inline void WriteBounds(ByteWriter& out, const Bounds& bounds) {
    for (int edge : {bounds.Left, bounds.Top, bounds.Right, bounds.Bottom}) out.Write<std::int32_t>(edge);
}

inline Bounds ReadBounds(ByteReader& in) {
    return {in.Read<std::int32_t>(), in.Read<std::int32_t>(), in.Read<std::int32_t>(), in.Read<std::int32_t>()};
}

}  // namespace sorvan
