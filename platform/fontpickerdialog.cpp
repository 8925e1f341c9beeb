/*
 * Builds the font dialog from a preset FontChoice. The list holds the non-private system families
 * plus the family actually drawn for the preset's name. The editable size box is parsed in the C
 * locale. Every change of family, size, bold or italic redraws the sample through updateSample().
 * choice() maps the selection back, keeping the preset's stored name and size wherever the user
 * changed nothing usable.
 */
#include "fontpickerdialog.h"

#include "storedfont.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleValidator>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr double shownPointsMax = 72; // a huge size would blow the sample up, not help choosing

double typedPoints(const QString &text)
{
    bool ok = false;
    // The C locale reads "10.5" with a dot whatever the user's locale, matching the validator.
    // Text that doesn't parse, infinite, zero or negative values give 0, which callers treat as no
    // size.
    const double points = QLocale::c().toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(points) && points > 0 ? points : 0;
}

} // namespace

QString drawnFamily(const QString &storedName)
{
    // QFontInfo reports the family the font system matched, so a stored name that is not installed
    // yields its substitute.
    return QFontInfo(storedFont(storedName, 10)).family();
}

FontPickerDialog::FontPickerDialog(const FontChoice &preset, QWidget *parent)
    : QDialog(parent), m_preset(preset), m_presetFamily(drawnFamily(preset.name))
{
    setWindowTitle(u"フォント"_s);

    m_families = new QListWidget(this);

    m_families->setObjectName(u"families"_s);
    m_families->setAccessibleName(u"フォント名"_s);
    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        if (!QFontDatabase::isPrivateFamily(family))
            families << family;
    }
    // The drawn family is added when the system list lacks it, so the preset can always be
    // selected.
    if (!families.contains(m_presetFamily))
        families << m_presetFamily;
    families.sort(Qt::CaseInsensitive);
    m_families->addItems(families);
    // Without a match no item is current, and selectedFamily() falls back to the preset family.
    if (const QList<QListWidgetItem *> found =
            m_families->findItems(m_presetFamily, Qt::MatchExactly);
        !found.isEmpty()) {
        m_families->setCurrentItem(found.constFirst());
    }

    m_size = new QComboBox(this);

    m_size->setObjectName(u"size"_s);
    m_size->setEditable(true);
    // Typed sizes such as "10.25" stay out of the list; the validator allows 0 to 500 with two
    // decimals.
    m_size->setInsertPolicy(QComboBox::NoInsert);
    m_size->setAccessibleName(u"サイズ"_s);
    for (const char *points : {"6", "7", "8", "9", "10", "10.5", "11", "12", "14", "16", "18", "20",
                               "22", "24", "26", "28", "36", "48", "72"})
        m_size->addItem(QString::fromLatin1(points));
    auto *validator = new QDoubleValidator(0, 500, 2, m_size);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    m_size->setValidator(validator);
    // The size exactly as stored, halves included: rounding is the caller's business.
    m_size->setEditText(preset.size > 0 ? QString::number(preset.size) : u"9"_s);

    m_bold = new QCheckBox(u"太字(&B)"_s, this);

    m_bold->setObjectName(u"bold"_s);
    m_bold->setChecked(preset.bold);
    m_italic = new QCheckBox(u"斜体(&I)"_s, this);
    m_italic->setObjectName(u"italic"_s);
    m_italic->setChecked(preset.italic);

    m_sample = new QLabel(u"AaBbYyZz あいアイ亜宇 123"_s, this);

    m_sample->setObjectName(u"sample"_s);
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(72);
    auto *sampleBox = new QGroupBox(u"サンプル"_s, this);
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(m_sample);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // The texts are set explicitly so the buttons read the same whether or not Qt's translations
    // are loaded.
    buttons->button(QDialogButtonBox::Ok)->setText(u"OK"_s);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"キャンセル"_s);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *familyLabel = new QLabel(u"フォント名(&F):"_s, this);
    familyLabel->setBuddy(m_families);
    auto *sizeLabel = new QLabel(u"サイズ(&S):"_s, this);
    sizeLabel->setBuddy(m_size);
    auto *grid = new QGridLayout;
    grid->addWidget(familyLabel, 0, 0);
    grid->addWidget(sizeLabel, 0, 1);
    // The family list spans the three rows beside size, bold and italic.
    grid->addWidget(m_families, 1, 0, 3, 1);
    grid->addWidget(m_size, 1, 1);
    grid->addWidget(m_bold, 2, 1);
    grid->addWidget(m_italic, 3, 1, Qt::AlignTop);
    grid->setColumnStretch(0, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addWidget(sampleBox);
    layout->addWidget(buttons);
    resize(420, 360);

    connect(m_families, &QListWidget::currentTextChanged, this, &FontPickerDialog::updateSample);
    connect(m_size, &QComboBox::currentTextChanged, this, &FontPickerDialog::updateSample);
    connect(m_bold, &QCheckBox::toggled, this, &FontPickerDialog::updateSample);
    connect(m_italic, &QCheckBox::toggled, this, &FontPickerDialog::updateSample);
    // The first call shows the preset in the sample before any change; the connections above only
    // react to later ones.
    updateSample();
    m_families->setFocus();
}

void FontPickerDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a laid-out list can put the preset family in the middle of its view.
    if (QListWidgetItem *item = m_families->currentItem())
        m_families->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

QString FontPickerDialog::selectedFamily() const
{
    const QListWidgetItem *item = m_families->currentItem();
    return item ? item->text() : m_presetFamily;
}

FontChoice FontPickerDialog::choice() const
{
    const QString family = selectedFamily();
    const double points = typedPoints(m_size->currentText());
    // E.g. a stored name drawn as another family returns the stored name while that family stays
    // selected. A size box holding "abc" returns the preset's size.
    return FontChoice{family == m_presetFamily ? m_preset.name : family,
                      points > 0 ? points : m_preset.size, m_bold->isChecked(),
                      m_italic->isChecked()};
}

void FontPickerDialog::updateSample()
{
    QFont font(selectedFamily());
    const double points = typedPoints(m_size->currentText());
    // Only the sample is clamped: a typed 200 shows at 72, 0.5 at 1, and an empty box at 9, while
    // choice() keeps the typed value.
    font.setPointSizeF(std::clamp(points > 0 ? points : 9.0, 1.0, shownPointsMax));
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    m_sample->setFont(font);
}
