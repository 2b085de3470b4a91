// The form dialog's reads arrive in any order and the form hears once; a
// saving dialog cannot be dismissed; typed values ask before they go.

#include "ui/kit/busy_button.h"
#include "ui/kit/form_dialog.h"
#include "ui/kit/question_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace qf {
namespace {

// A minimal form over FormDialog: it brings one empty form widget, a cancel and a save button, and
// makes the protected members the tests drive public. The flag typed stands in for fields the user
// has filled in.
class TestForm final : public FormDialog
{
public:
    // frame() is static because it runs while the base is still being constructed, when no member
    // of this object may be used yet.
    TestForm()
        : FormDialog(frame(), nullptr)
        , m_form(new QWidget)
    {
        addStates(m_form, QStringLiteral("testFormError"));
        addCancelButton(QStringLiteral("cancelButton"));
        m_save = addBusyButton(QStringLiteral("Save"), QStringLiteral("saveButton"));
        setDiscardQuestion(QStringLiteral("Discard this?"));
    }
    static Frame frame()
    {
        Frame frame;
        frame.name = QStringLiteral("testForm");
        frame.title = QStringLiteral("Test");
        frame.width = 400;
        return frame;
    }
    // The dialog asks this on dismissal; a true answer brings up the discard question in place of
    // closing.
    bool hasTypedValues() const override { return typed; }
    using FormDialog::load;
    using FormDialog::loadFailed;
    using FormDialog::setSaving;
    QStackedWidget *states() const { return stack(); }

    QWidget *m_form;
    BusyButton *m_save;
    bool typed = false;
};

// Three pending reads under the test's control, with what came of them: the values stored, how
// often the form opened, and the failure text. Two types are mixed so that the reads cannot be
// handled as one uniform list.
struct Reads {
    QPromise<int> first;
    QPromise<QString> second;
    QPromise<int> third;
    QList<QString> stored;
    int opened = 0;
    QString failure;

    // The order of the read calls is the order in which the values must be stored, whatever order
    // they arrive in. The callbacks hold this, so the Reads object has to outlive the load.
    FormLoad load()
    {
        FormLoad reads;
        reads.read<int>(first.future(), [this](const int &v) { stored << QString::number(v); });
        reads.read<QString>(second.future(), [this](const QString &v) { stored << v; });
        reads.read<int>(third.future(), [this](const int &v) { stored << QString::number(v); });
        return reads;
    }
    void start() { first.start(), second.start(), third.start(); }
};

void finish(QPromise<int> &promise, int value)
{
    promise.addResult(value);
    promise.finish();
}

// The failure travels as an exception stored in the future, whose what() text is expected to reach
// the user.
void fail(QPromise<QString> &promise, const char *why)
{
    promise.setException(std::make_exception_ptr(std::runtime_error(why)));
    promise.finish();
}

TEST(FormLoad, StoresEveryValueInOrderOnceTheLastArrivesAndOpensOnce)
{
    QObject owner;
    Reads reads;
    reads.start();
    reads.load().finish(
        &owner, [&] { ++reads.opened; }, [&](const QString &why) { reads.failure = why; });
    finish(reads.third, 3);
    reads.second.addResult(QStringLiteral("two"));
    reads.second.finish();
    // Delivers whatever is already queued, so the zero below means the load is really waiting for
    // the first read and not just for the event loop.
    QCoreApplication::processEvents();
    EXPECT_EQ(reads.opened, 0) << "opened before the first read was back";
    EXPECT_TRUE(reads.stored.isEmpty());
    finish(reads.first, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return reads.opened > 0; }));
    // Gives a mistaken second opening time to happen before the count is checked.
    QTest::qWait(10);
    EXPECT_EQ(reads.opened, 1);
    EXPECT_EQ(reads.stored, (QList<QString>{"1", "two", "3"}));
    EXPECT_TRUE(reads.failure.isEmpty());
}

TEST(FormLoad, AFailedReadIsToldOnceWithItsTextAndNothingOpens)
{
    QObject owner;
    Reads reads;
    reads.start();
    reads.load().finish(
        &owner, [&] { ++reads.opened; }, [&](const QString &why) { reads.failure = why; });
    finish(reads.first, 1);
    // The reads before and after this one succeed, so a single failure is enough to keep the form
    // from opening.
    fail(reads.second, "The disk is full.");
    finish(reads.third, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reads.failure.isEmpty(); }));
    EXPECT_EQ(reads.failure, QStringLiteral("The disk is full."));
    EXPECT_EQ(reads.opened, 0);
}

TEST(FormLoad, ACancelledReadFailsInsteadOfLeavingTheFormLoading)
{
    QObject owner;
    Reads reads;
    reads.start();
    reads.load().finish(
        &owner, [&] { ++reads.opened; }, [&](const QString &why) { reads.failure = why; });
    finish(reads.first, 1);
    // future() is another handle on the same read, so this cancels the promise's own state. The
    // read then finishes with neither a value nor an exception, and the load has to supply its own
    // text for it.
    reads.second.future().cancel();
    reads.second.finish();
    finish(reads.third, 3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reads.failure.isEmpty(); }));
    EXPECT_EQ(reads.failure, QStringLiteral("The read was cancelled."));
    EXPECT_EQ(reads.opened, 0);
}

TEST(FormLoad, NothingRunsOnceTheOwnerHasGone)
{
    auto owner = std::make_unique<QObject>();
    Reads reads;
    reads.start();
    reads.load().finish(
        owner.get(), [&] { ++reads.opened; }, [&](const QString &why) { reads.failure = why; });
    // The owner goes while all three reads are pending, so both the storing and the failure
    // callbacks must stay silent when results come in afterwards.
    owner.reset();
    finish(reads.first, 1);
    fail(reads.second, "Closed.");
    finish(reads.third, 3);
    // Nothing announces that a callback did not run, so the test gives stray ones 50 milliseconds
    // to show up.
    QTest::qWait(50);
    EXPECT_EQ(reads.opened, 0);
    EXPECT_TRUE(reads.failure.isEmpty());
    EXPECT_TRUE(reads.stored.isEmpty());
}

TEST(FormDialog, LoadsThenShowsTheFormOrTheFailureWithTheButtonsOffMeanwhile)
{
    for (const bool failing : {false, true}) {
        TestForm form;
        Reads reads;
        reads.start();
        QWidget *focus = nullptr;
        // Runs when the form opens and returns the widget meant to take the focus; a focus still
        // null afterwards would mean it was not called.
        form.load(reads.load(), QStringLiteral("Could not load test form"), [&] {
            focus = form.m_form;
            return focus;
        });
        EXPECT_TRUE(form.isLoading());
        EXPECT_FALSE(form.m_save->isEnabled());
        finish(reads.first, 1);
        if (failing)
            fail(reads.second, "Locked.");
        else {
            reads.second.addResult(QStringLiteral("two"));
            reads.second.finish();
        }
        finish(reads.third, 3);
        // Ends on either outcome, so a failing load is noticed by loadFailed() whatever
        // isLoading() says then.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !form.isLoading() || form.loadFailed(); }));
        auto *error = form.findChild<QLabel *>(QStringLiteral("testFormError"));
        ASSERT_NE(error, nullptr);
        if (failing) {
            EXPECT_EQ(form.states()->currentWidget(), error);
            // The text is the caller's heading, a colon and the reason from the failed read.
            EXPECT_EQ(error->text(), QStringLiteral("Could not load test form: Locked."));
        } else {
            EXPECT_EQ(form.states()->currentWidget(), form.m_form);
            EXPECT_NE(focus, nullptr);
        }
    }
}

TEST(FormDialog, ASavingDialogStaysAndTypedValuesAskFirst)
{
    TestForm form;
    form.show();
    auto *cancel = form.findChild<QPushButton *>(QStringLiteral("cancelButton"));
    form.setSaving(true);
    EXPECT_TRUE(form.m_save->isBusy());
    EXPECT_FALSE(cancel->isEnabled());
    // While saving, reject() has no effect, so a save in progress cannot lose its dialog.
    form.reject();
    EXPECT_TRUE(form.isVisible());
    form.setSaving(false);
    EXPECT_TRUE(cancel->isEnabled());

    form.typed = true;
    // reject() returns with the question still open instead of waiting for an answer, which is why
    // the test can look the question up as a child and confirm it.
    form.reject();
    EXPECT_TRUE(form.isVisible());
    auto *question = form.findChild<QuestionDialog *>();
    ASSERT_NE(question, nullptr);
    question->confirmButton()->click();
    EXPECT_FALSE(form.isVisible());
}

} // namespace
} // namespace qf
