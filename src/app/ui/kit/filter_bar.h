#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QLineEdit;
class QPushButton;

namespace qf {

class AppDropdown;

// A list's filters: an optional search field, dropdowns whose first entry is
// "All", and the button that clears them. Each control is bound to its
// setter on the page model by one row of a table; after a setter ran the bar
// says changed() so the page renders, and "Clear Filters" runs the model's
// clear, empties the search without a second render and says changed().
//
//     FilterBar::Setup setup{QStringLiteral("donationFilters"), FilterBar::Shape::SearchAbove};
//     setup.search = {QStringLiteral("donationSearch"), placeholder, QStringLiteral("Search donations"),
//                    [this](const QString &text) { m_model.setSearch(text); }};
//     setup.dropdowns = {{QStringLiteral("Method"), QStringLiteral("methodFilter"),
//                        [this](const QString &v) { m_model.setMethodFilter(v); }}, …};
//
// On one line with dropdowns the controls stand on the dropdowns' baseline.
class FilterBar final : public QWidget
{
    Q_OBJECT
public:
    enum class Shape {
        SearchAbove, // the search and the clear button on a line, the dropdowns under it
        OneLine,     // everything on one line, the clear button last
    };

    struct Search {
        QString objectName;
        QString placeholder;
        QString accessibleName;
        std::function<void(const QString &)> set;
        bool searchIcon = false;  // a magnifier inside the field, on the left
        bool clearInField = true; // the field's own clear button
    };

    struct Dropdown {
        QString caption; // the label above it, and its accessible name
        QString objectName;
        std::function<void(const QString &)> set;
        // Entries known up front ("All" included where it is offered);
        // otherwise setOptions() fills it, "All" first.
        QStringList items = {};
        // How "All" reads ("All Categories"); empty reads "All".
        QString allLabel = {};
        // 0 keeps its natural (or fixed) width.
        int stretch = 1;
        int fixedWidth = 0;
    };

    struct Setup {
        QString objectName;
        Shape shape = Shape::SearchAbove;
        std::optional<Search> search = std::nullopt;
        QList<Dropdown> dropdowns = {};
        QString clearText = QStringLiteral("Clear Filters");
        QString clearObjectName = QStringLiteral("clearFiltersButton");
        // The model's own clear; without one the button empties the search.
        std::function<void()> clear = {};
        // Made before the clear button (one line) or after it on the search
        // line, so the Tab order follows the line as it reads.
        std::function<QWidget *(QWidget *parent)> extra = {};
    };

    explicit FilterBar(Setup setup, QWidget *parent = nullptr);

    QLineEdit *search() const { return m_search; }
    QPushButton *clearButton() const { return m_clear; }
    AppDropdown *dropdown(int index) const { return m_dropdowns.value(index); }
    const QList<AppDropdown *> &dropdowns() const { return m_dropdowns; }
    // The row the dropdowns stand in, for a page's own additions (a count).
    QBoxLayout *dropdownRow() const { return m_dropdownRow; }

    // Offers "All" and the options (rebuilt only when they changed) and shows value.
    void setOptions(int index, const QStringList &options, const QString &value);
    void setValue(int index, const QString &value);

    // The same for a dropdown outside any bar (a panel's own fund choice).
    static void fill(AppDropdown *dropdown, const QStringList &options, const QString &value,
                     const QString &allLabel = {});

Q_SIGNALS:
    void changed();

private:
    AppDropdown *makeDropdown(const Dropdown &setup);

    Setup m_setup;
    QLineEdit *m_search = nullptr;
    QPushButton *m_clear = nullptr;
    QBoxLayout *m_dropdownRow = nullptr;
    QList<AppDropdown *> m_dropdowns;
};

} // namespace qf
