#pragma once

#include <QDate>
#include <QString>

/** The tray icon's tooltip: the first clock row's text as shown, then today's date. */
QString trayToolTip(const QString &firstRow, QDate today);
