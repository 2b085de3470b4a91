/*
 * Builds a row or two of filter controls from a Setup table and reports each use through
 * changed(). A control's handler first calls its setter and then emits, so whoever listens sees
 * the new filter already in place. The constructor lays the controls out in one of two shapes,
 * makeDropdown() creates and binds each dropdown, and fill() loads its options later. m_dropdowns
 * follows the order of m_setup.dropdowns, and the index arguments rely on that.
 */
#include "ui/kit/filter_bar.h"

#include "ui/kit/app_dropdown.h"
#include "ui/kit/filter_values.h"
#include "ui/kit/labeled_field.h"
#include "ui/theme/app_colors.h"
#include "ui/theme/icons.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qf {

FilterBar::FilterBar(Setup setup, QWidget *parent)
    : QWidget(parent)
    , m_setup(std::move(setup))
{
    setObjectName(m_setup.objectName);
    const bool oneLine = m_setup.shape == Shape::OneLine;
    // Under their captions the dropdowns are taller than a field or a button.
    const Qt::Alignment alongLine = m_setup.dropdowns.isEmpty() ? Qt::Alignment() : Qt::AlignBottom;
    // The cast gives both branches a common type, since neither box layout pointer converts to the
    // other.
    QBoxLayout *outer = oneLine ? static_cast<QBoxLayout *>(new QHBoxLayout(this)) : new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(12);
    // On one line the search shares the outer layout with everything else; otherwise it gets a
    // line of its own above the dropdowns.
    QBoxLayout *searchLine = outer;
    if (!oneLine) {
        searchLine = new QHBoxLayout;
        outer->addLayout(searchLine);
    }

    if (m_setup.search) {
        m_search = new QLineEdit(this);
        m_search->setObjectName(m_setup.search->objectName);
        m_search->setPlaceholderText(m_setup.search->placeholder);
        m_search->setAccessibleName(m_setup.search->accessibleName);
        m_search->setClearButtonEnabled(m_setup.search->clearInField);
        if (m_setup.search->searchIcon)
            m_search->addAction(Icons::icon(QStringLiteral("search"), colors::textMuted, 18),
                                QLineEdit::LeadingPosition);
        if (oneLine)
            searchLine->addWidget(m_search, 1, alongLine);
        else
            searchLine->addWidget(m_search, 1);
        connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (m_setup.search->set)
                m_setup.search->set(text);
            Q_EMIT changed();
        });
    }

    // A lambda, because the two shapes create the button at different points and the default Tab
    // order follows creation.
    const auto makeClear = [this] {
        m_clear = new QPushButton(m_setup.clearText, this);
        m_clear->setObjectName(m_setup.clearObjectName);
        connect(m_clear, &QPushButton::clicked, this, [this] {
            if (!m_setup.clear) {
                // Clearing the field fires textChanged, which calls the setter and emits
                // changed(). When the field is already empty nothing fires.
                if (m_search)
                    m_search->clear(); // its setter and the render follow
                return;
            }
            m_setup.clear();
            if (m_search) {
                // Without the blocker, textChanged would call the search setter and emit changed()
                // once more on top of the emit below. The dropdowns are not touched here;
                // setOptions() and setValue() change what they show.
                const QSignalBlocker blocker(m_search);
                m_search->clear();
            }
            Q_EMIT changed();
        });
    };

    if (oneLine) {
        m_dropdownRow = outer;
        for (const Dropdown &dropdown : std::as_const(m_setup.dropdowns)) {
            auto *field = new LabeledField(dropdown.caption, makeDropdown(dropdown), this);
            // A field without stretch keeps its own width and sits at the bottom of the line; the
            // others share the spare width by their stretch.
            if (dropdown.stretch == 0)
                outer->addWidget(field, 0, Qt::AlignBottom);
            else
                outer->addWidget(field, dropdown.stretch);
        }
        if (m_setup.extra)
            outer->addWidget(m_setup.extra(this), 0, alongLine);
        makeClear();
        outer->addWidget(m_clear, 0, alongLine);
    } else {
        makeClear();
        searchLine->addWidget(m_clear);
        if (m_setup.extra)
            searchLine->addWidget(m_setup.extra(this));
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        m_dropdownRow = row;
        for (const Dropdown &dropdown : std::as_const(m_setup.dropdowns))
            row->addWidget(new LabeledField(dropdown.caption, makeDropdown(dropdown), this),
                           dropdown.stretch);
        outer->addLayout(row);
    }
}

// The first entry is selected before the signal is connected, so building the bar cannot call the
// setter or emit changed().
AppDropdown *FilterBar::makeDropdown(const Dropdown &setup)
{
    auto *dropdown = new AppDropdown(this);
    dropdown->setObjectName(setup.objectName);
    dropdown->setAccessibleName(setup.caption);
    if (setup.fixedWidth > 0)
        dropdown->setFixedWidth(setup.fixedWidth);
    if (!setup.items.isEmpty()) {
        dropdown->setStringItems(setup.items);
        dropdown->setValue(setup.items.first());
    }
    const auto set = setup.set;
    connect(dropdown, &AppDropdown::changed, this, [this, set](const QVariant &value) {
        if (set)
            set(value.toString());
        Q_EMIT changed();
    });
    // The position in this list is the index that setOptions() and setValue() take.
    m_dropdowns.append(dropdown);
    return dropdown;
}

void FilterBar::setOptions(int index, const QStringList &options, const QString &value)
{
    // value() gives null for an index out of range, so such a call does nothing.
    if (AppDropdown *dropdown = m_dropdowns.value(index))
        fill(dropdown, options, value, m_setup.dropdowns.at(index).allLabel);
}

void FilterBar::setValue(int index, const QString &value)
{
    if (AppDropdown *dropdown = m_dropdowns.value(index))
        dropdown->setValue(value);
}

void FilterBar::fill(AppDropdown *dropdown, const QStringList &options, const QString &value,
                     const QString &allLabel)
{
    // Options "Cash" and "Check" become "All", "Cash", "Check". The comparison below covers these
    // values only, so a different allLabel alone does not rebuild the list.
    QVariantList items{kAllFilter};
    for (const QString &option : options)
        items.append(option);
    // Rebuilt only when the options changed, not on every render.
    if (dropdown->items() != items) {
        if (allLabel.isEmpty())
            dropdown->setItems(items);
        else
            dropdown->setItems(items, [allLabel](const QVariant &item) {
                return item.toString() == kAllFilter ? allLabel : item.toString();
            });
    }
    // Set even when the list was kept, because the chosen value can change without the options.
    dropdown->setValue(value);
}

} // namespace qf
