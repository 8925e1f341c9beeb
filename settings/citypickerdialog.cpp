/*
 * Builds a dialog that lists every entry of zoneCatalogue() with its country, its UTC offset at
 * the given instant and its summer time, and narrows the list as the user types. The constructor
 * fills all rows once. After that, filter only hides and shows rows, matching each row's stored
 * zone id against the ids that searchZones returns, and keeps a visible row current. chosenZone
 * reads the id of the current row, and both updateChoice and acceptChoice depend on it, so OK is
 * enabled and zoneChosen is emitted only while a visible row is current. An event filter on the
 * search box sends the arrow and page keys to the list.
 */
#include "citypickerdialog.h"

#include "zonecatalogue.h"
#include "zonetime.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

enum Column { CityColumn, CountryColumn, OffsetColumn, SummerColumn, ColumnCount };
constexpr int zoneRole = Qt::UserRole;

// Gives "実施中" when the offsets at now are summer time. Otherwise it gives "あり" or "なし", depending
// on whether the zone has summer time at any point in now's year.
QString summerText(const QTimeZone &zone, const QDateTime &now, const ZoneOffsets &offsets)
{
    if (offsets.summer)
        return u"実施中"_s;
    return hasSummerTime(zone, now.date().year()) ? u"あり"_s : u"なし"_s;
}

} // namespace

CityPickerDialog::CityPickerDialog(const QDateTime &now, QWidget *parent) : QDialog(parent)
{
    setObjectName(u"cityPicker"_s);
    setWindowTitle(u"その他の都市"_s);

    auto *prompt = new QLabel(u"都市・国の名前またはゾーン名(&S):"_s, this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"citySearch"_s);
    m_search->setAccessibleName(u"都市の検索"_s);
    m_search->setPlaceholderText(u"例: パリ、ぱり、Paris、Europe/Paris"_s);
    m_search->setClearButtonEnabled(true);
    prompt->setBuddy(m_search);
    m_search->installEventFilter(this);

    m_list = new QTreeWidget(this);
    m_list->setObjectName(u"cityList"_s);
    m_list->setAccessibleName(u"都市の一覧"_s);
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({u"都市"_s, u"国・地域"_s, u"時差（現在）"_s, u"夏時間（今年）"_s});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setAllColumnsShowFocus(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    fillList(now);
    m_list->header()->setStretchLastSection(false);
    for (int c = 0; c < ColumnCount; ++c)
        m_list->resizeColumnToContents(c);

    m_found = new QLabel(this);
    m_found->setObjectName(u"cityCount"_s);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_ok = buttons->button(QDialogButtonBox::Ok);
    m_ok->setObjectName(u"cityOk"_s);
    m_ok->setText(u"OK"_s);
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    cancel->setObjectName(u"cityCancel"_s);
    cancel->setText(u"キャンセル"_s);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_found);
    layout->addWidget(buttons);

    connect(m_search, &QLineEdit::textChanged, this, &CityPickerDialog::filter);
    connect(m_list, &QTreeWidget::currentItemChanged, this, &CityPickerDialog::updateChoice);
    connect(m_list, &QTreeWidget::itemActivated, this, &CityPickerDialog::acceptChoice);
    connect(buttons, &QDialogButtonBox::accepted, this, &CityPickerDialog::acceptChoice);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // Running the filter once with an empty query sets the count label, the current row and the OK
    // button before the dialog first shows.
    filter(QString());
    m_search->setFocus();
    // Wide enough for the four columns; a list of some twenty cities in height.
    int width = 0;
    for (int c = 0; c < ColumnCount; ++c)
        width += m_list->columnWidth(c);
    // Example: columns totalling 500 pixels and rows 18 pixels high give a 560 by 520 window, from
    // 500 + 60 and 18 × 20 + 160.
    resize(width + 60, m_list->sizeHintForRow(0) * 20 + 160);
}

void CityPickerDialog::fillList(const QDateTime &now)
{
    QList<QTreeWidgetItem *> items;
    for (const ZoneEntry &e : zoneCatalogue()) {
        const QTimeZone zone(e.id);
        const ZoneOffsets offsets = zoneOffsets(zone, now);
        const QString summer = summerText(zone, now, offsets);
        auto *item = new QTreeWidgetItem(
            QStringList{e.name, e.country.isEmpty() ? e.englishCountry : e.country,
                        offsetText(offsets.utc), summer});
        // The zone id stored under zoneRole is the key that filter and chosenZone read back, so
        // every row must carry it.
        item->setData(CityColumn, zoneRole, e.id);
        item->setToolTip(CityColumn, QString::fromLatin1(e.id));
        // A screen reader that reads the row by its first cell hears all of it.
        const QString spoken = u"%1、%2、%3、夏時間 %4"_s.arg(
            item->text(CityColumn), item->text(CountryColumn), item->text(OffsetColumn), summer);
        item->setData(CityColumn, Qt::AccessibleTextRole, spoken);
        items.append(item);
    }
    m_list->addTopLevelItems(items);
}

void CityPickerDialog::filter(const QString &query)
{
    const QList<const ZoneEntry *> found = searchZones(zoneCatalogue(), query);
    // Collecting the found ids in a set makes each row's check a hash lookup instead of a scan of
    // the found list.
    QSet<QByteArray> shown;
    for (const ZoneEntry *e : found)
        shown.insert(e->id);
    QTreeWidgetItem *first = nullptr;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        const bool visible = shown.contains(item->data(CityColumn, zoneRole).toByteArray());
        item->setHidden(!visible);
        if (visible && !first)
            first = item;
    }
    QTreeWidgetItem *current = m_list->currentItem();
    // The current row is kept while it stays visible. Otherwise the first visible row becomes
    // current, or no row when nothing matched, since first is then still null.
    if (!current || current->isHidden())
        m_list->setCurrentItem(first);
    if (m_list->currentItem())
        m_list->scrollToItem(m_list->currentItem());
    // The count comes from the search result, not from counting visible rows. The label's
    // accessible name is set to the same text so a screen reader announces the new count.
    m_found->setText(found.isEmpty() ? u"見つかりません"_s : u"%1 件"_s.arg(found.size()));
    m_found->setAccessibleName(m_found->text());
    updateChoice();
}

QByteArray CityPickerDialog::chosenZone() const
{
    const QTreeWidgetItem *item = m_list->currentItem();
    // A hidden current row counts as no choice, so a row the filter has removed can never be
    // accepted.
    if (!item || item->isHidden())
        return {};
    return item->data(CityColumn, zoneRole).toByteArray();
}

void CityPickerDialog::updateChoice()
{
    m_ok->setEnabled(!chosenZone().isEmpty());
}

void CityPickerDialog::acceptChoice()
{
    const QByteArray zone = chosenZone();
    // Both the OK button and activating a row lead here. With no choice the dialog simply stays
    // open.
    if (zone.isEmpty())
        return;
    emit zoneChosen(zone);
    accept();
}

bool CityPickerDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The arrow keys in the search box move through the found cities without leaving it.
    if (watched == m_search && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up || key == Qt::Key_PageDown ||
            key == Qt::Key_PageUp) {
            // Sending the key press to the list moves its current row while focus stays in the
            // search box. Returning true keeps the line edit from handling the key as well; all
            // other keys reach it as usual.
            QCoreApplication::sendEvent(m_list, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
