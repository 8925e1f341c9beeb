#include <QApplication>
#include <QDateTime>
#include <QLabel>
#include <QTimer>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label;
    // A Japanese clock text, so both programs load the same kind of font.
    const auto tick = [&label] {
        label.setText(QDateTime::currentDateTime().toString(QStringLiteral("M月d日 hh時mm分ss秒")));
    };
    tick();
    label.resize(300, 40);
    label.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label, tick);
    timer.start(1000);
    return app.exec();
}
