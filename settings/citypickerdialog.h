#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

/**
 * "その他の都市": picks any city of the tz database for a clock row. A search box over a list
 * of the cities with their country, their offset now and their summer time this year; typing
 * filters the list by Japanese (kana in either script, kanji), English or zone id.
 */
class CityPickerDialog final : public QDialog
{
    Q_OBJECT
public:
    /** now: the instant whose offsets the list shows (the platform's clock). */
    explicit CityPickerDialog(const QDateTime &now, QWidget *parent = nullptr);

    /** The chosen city's zone, empty while none is chosen. */
    QByteArray chosenZone() const;

signals:
    /** The user accepted the dialog with a city chosen. */
    void zoneChosen(const QByteArray &zoneId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillList(const QDateTime &now);
    void filter(const QString &query);
    void updateChoice();
    void acceptChoice();

    QLineEdit *m_search = nullptr;
    QTreeWidget *m_list = nullptr;
    QLabel *m_found = nullptr;
    QPushButton *m_ok = nullptr;
};
