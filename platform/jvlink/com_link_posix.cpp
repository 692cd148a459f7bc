#include "platform/jvlink/com_link.h"

namespace sorvan {

std::unique_ptr<JVLink> CreateComLink(TextView) {
    return nullptr;
}

}  // namespace sorvan
