// Controls are known by their object names: to the zoom, to the grid layouts and to tests.
#pragma once

#include <QString>

#include <utility>

namespace sorvan {

template <class Control, class... Arguments>
Control* MakeNamed(const QString& name, Arguments&&... arguments) {
    auto* control = new Control(std::forward<Arguments>(arguments)...);
    control->setObjectName(name);
    return control;
}

}  // namespace sorvan
