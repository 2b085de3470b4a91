#pragma once

#include <QWidget>

#include <functional>

class QStackedLayout;

namespace qf {

// The root of a normally started program: the start page first, then
// whatever page replaces everything before it (login after setup, the shell
// after sign-in, login again after logout).
class QuillmoorFinanceApp final : public QWidget
{
    Q_OBJECT
public:
    explicit QuillmoorFinanceApp(QWidget *parent = nullptr);

    // Shows page in place of everything shown before; earlier pages are deleted
    // so nothing can navigate back to them.
    void replaceContent(QWidget *page);
    QWidget *currentPage() const;

    // The root that holds widget, if any.
    static QuillmoorFinanceApp *of(const QWidget *widget);

private:
    QStackedLayout *m_stack;
};

// The root used when another copy holds the single-instance lock.
class AlreadyRunningApp final : public QWidget
{
    Q_OBJECT
public:
    explicit AlreadyRunningApp(std::function<void(int)> exitProcess = {}, QWidget *parent = nullptr);
};

} // namespace qf
