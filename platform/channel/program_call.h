// How one of our programs asks another that is already running to come forward: over a local socket that only
// the same user can reach.
#pragma once

#include <QObject>

#include <memory>
#include <string>

class QLocalServer;

namespace sorvan {

// False when no such program answers.
bool CallRunningProgram(const std::string& name);

// Listens while it lives. Only the holder of the program's single-instance lock may make one.
class ProgramCalls : public QObject {
    Q_OBJECT

public:
    explicit ProgramCalls(const std::string& name, QObject* parent = nullptr);
    ~ProgramCalls() override;

    bool IsListening() const;

signals:
    void Called();

private:
    void TakeCall(QLocalServer& server);

    std::unique_ptr<QLocalServer> server_;
    std::unique_ptr<QLocalServer> former_;
};

}  // namespace sorvan
