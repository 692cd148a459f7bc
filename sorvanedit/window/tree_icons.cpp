#include "sorvanedit/window/tree_icons.h"

#include <array>

// Resources in a static library must be asked for, from outside any namespace.
static void LinkTreeIcons() {
    Q_INIT_RESOURCE(tree_icons);
}

namespace sorvanedit {

const QIcon& NodeIcon(NodeKind kind) {
    // Never destroyed: an icon must not outlive the application object in a destructor.
    static const auto* const icons = (LinkTreeIcons(), new std::array<QIcon, 3>{
                                                           QIcon(":/sorvanedit/icons/table.svg"),
                                                           QIcon(":/sorvanedit/icons/item.svg"),
                                                           QIcon(":/sorvanedit/icons/layout.svg"),
                                                       });
    return (*icons)[static_cast<std::size_t>(kind)];
}

}  // namespace sorvanedit
