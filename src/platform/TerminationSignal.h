#pragma once
// The system's request to end the program (SIGTERM: a logout, a shutdown),
// delivered to the event loop. The handler only writes a byte to a pipe, which
// a socket notifier reads: nothing of Qt runs inside the handler.
#include <QObject>

class QSocketNotifier;

class TerminationSignal final : public QObject
{
    Q_OBJECT
public:
    // Takes over SIGTERM for as long as the object lives; one object at a time.
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

signals:
    // The request arrived (once however many came before the loop ran).
    void received();

private:
    void drain();

    QSocketNotifier* notifier_ = nullptr;
};
