/*
 * Runs the test notification service as a child process and reads its standard output as lines.
 * Output is collected as it arrives; nextLine waits for a newline, then takes one line off the
 * buffer.
 */
#include "notificationserver.h"

#include <QTest>

using namespace Qt::StringLiterals;

NotificationServer::NotificationServer()
{
    // The child's error output goes to the test's own, so it shows in the run log.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process,
                     [this] { m_output += m_process.readAllStandardOutput(); });
}

NotificationServer::~NotificationServer()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    // Closing its input ends the service; it gets 5 seconds to exit before it is killed.
    m_process.closeWriteChannel(); // its main loop ends at the end of its input
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

bool NotificationServer::start()
{
    // The system's Python, which has python3-dbus and python3-gi.
    const QString script =
        qEnvironmentVariable("TAMO_SOURCE_DIR") + u"/tests/platform/notificationserver.py"_s;
    m_process.start(u"/usr/bin/python3"_s, {script});
    // The first line must be "ready"; a timeout gives an empty line, so start fails.
    return nextLine() == "ready";
}

QByteArray NotificationServer::nextLine(int timeoutMs)
{
    // qWaitFor keeps the event loop running, so readyReadStandardOutput can fill m_output while
    // waiting.
    if (!QTest::qWaitFor([this] { return m_output.contains('\n'); }, timeoutMs))
        return {};
    const qsizetype end = m_output.indexOf('\n');
    QByteArray line = m_output.left(end);
    // Removes the line and its newline, leaving any further output for the next call.
    m_output.remove(0, end + 1);
    return line;
}

void NotificationServer::tell(const QByteArray &line)
{
    m_process.write(line + '\n');
}
