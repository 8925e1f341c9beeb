#include "optiongroup.h"

#include "colours.h"

#include <QButtonGroup>
#include <QRadioButton>

OptionGroup::OptionGroup(QList<QRadioButton *> options, Action action,
                         const std::array<quint32, 2> *marking, QObject *parent)
    : QObject(parent), m_options(std::move(options)), m_action(std::move(action)),
      m_marking(marking), m_buttons(new QButtonGroup(this))
{
    // Qt's own radio group: screen readers hear radio buttons, the arrow keys move the choice
    // inside the group (and run its action like a click), and Tab stops once per group.
    m_buttons->setExclusive(true);
    for (int i = 0; i < m_options.size(); ++i) {
        QRadioButton *o = m_options[i];
        o->setAutoExclusive(true);
        o->setChecked(false);
        m_buttons->addButton(o, i);
        connect(o, &QRadioButton::clicked, this, [this, i] { onClicked(i); });
    }
    updateTabStop();
}

int OptionGroup::clampIndex(int index, int count)
{
    if (count <= 0 || index <= 0)
        return 0;
    return index >= count ? count - 1 : index;
}

void OptionGroup::select(int index)
{
    if (m_options.isEmpty())
        return;
    index = clampIndex(index, int(m_options.size()));
    if (index == m_selected)
        return;
    check(index);
    if (m_action)
        m_action(index);
}

void OptionGroup::show(int index)
{
    if (m_options.isEmpty())
        return;
    index = clampIndex(index, int(m_options.size()));
    if (index != m_selected)
        check(index);
}

void OptionGroup::clear()
{
    if (m_selected < 0)
        return;
    // An exclusive group keeps one option checked; let go of it for the moment.
    m_buttons->setExclusive(false);
    m_options[m_selected]->setAutoExclusive(false);
    m_options[m_selected]->setChecked(false);
    m_options[m_selected]->setAutoExclusive(true);
    m_buttons->setExclusive(true);
    m_selected = -1;
    updateTabStop();
}

void OptionGroup::onClicked(int index)
{
    // A click on the selected option runs its action again.
    const bool again = index == m_selected;
    check(index);
    if (m_action)
        m_action(index);
    if (again)
        emit chosenAgain(index);
}

void OptionGroup::check(int index)
{
    m_selected = index;
    m_options[index]->setChecked(true); // the button group unchecks the others
    updateTabStop();
}

void OptionGroup::updateTabStop()
{
    // Tab reaches the group at its selected option (the first one before any selection);
    // a click still gives any option the focus.
    const int stop = m_selected < 0 ? 0 : m_selected;
    for (int i = 0; i < m_options.size(); ++i)
        m_options[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

int OptionGroup::selected() const
{
    return m_selected;
}

void OptionGroup::mark(int index)
{
    if (!m_marking)
        return;
    for (int i = 0; i < m_options.size(); ++i)
        setTextColor(m_options[i], (*m_marking)[i == index ? 1 : 0]);
}

QRadioButton *OptionGroup::option(int index) const
{
    return m_options.value(index);
}

int OptionGroup::count() const
{
    return int(m_options.size());
}

void setTextColor(QRadioButton *option, quint32 bgr)
{
    colourControl(option, keepColour, bgr);
}

quint32 textColor(const QRadioButton *option)
{
    return bgrFromColor(option->palette().color(QPalette::WindowText));
}
