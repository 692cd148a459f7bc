// The look and language that all the programs share.
#pragma once

class QApplication;

namespace sorvan {

// Call once, before the first widget is made.
void PrepareApplication(QApplication& application);

}  // namespace sorvan
