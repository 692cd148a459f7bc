// The look and language that all the programs share.
#pragma once

class QApplication;

namespace sorvan {

// Call before the application object is made, in a program that may load the browser engine later: the engine
// shares the application's graphics contexts.
void AllowEmbeddedBrowser();

// Call once, before the first widget is made.
void PrepareApplication(QApplication& application);

}  // namespace sorvan
