// The pictures of the layout tree's nodes: the layout itself, a table and an item.
#pragma once

#include <QIcon>

namespace sorvanedit {

enum class NodeKind { Table, Item, Layout };

const QIcon& NodeIcon(NodeKind kind);

}  // namespace sorvanedit
