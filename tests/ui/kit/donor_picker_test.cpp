/*
 * Covers the path from a search text to a chosen donor: the filter over a donor list, the model
 * that gives each row its name and initials, the picker field, and the dialog it opens. The picker
 * needs its donors set before it will open the dialog, and a click on a row there comes back as
 * the picker's donorSelected signal. The same small set of donors serves most of these tests, and
 * results are compared by id.
 */
#include "qstring_printer.h"
#include "ui/kit/donor_list_model.h"
#include "ui/kit/donor_picker.h"
#include "ui/kit/donor_picker_dialog.h"
#include "ui/kit/donor_search.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace qf {
namespace {

// The optional fields default to unset, which is different from an empty text, so a case names
// only the fields it is about.
Donor donor(RowId id, const QString &first, const QString &last, OptionalText family = {},
            OptionalText envelope = {}, OptionalText phone = {}, OptionalText email = {})
{
    Donor d;
    d.id = id;
    d.firstName = first;
    d.lastName = last;
    d.familyName = std::move(family);
    d.envelopeNumber = std::move(envelope);
    d.phone = std::move(phone);
    d.email = std::move(email);
    return d;
}

// Each donor is there for a contrast: "Smith" is the start of "Smithers", two phone numbers share
// "555-", and donor 4 has empty names and nothing else, so it turns up only when the search is
// blank.
QList<Donor> congregation()
{
    return {donor(1, "Maria", "Lopez", "Lopez Family", "104", "(312) 555-0142", "maria@example.org"),
            donor(2, "John", "Smith", {}, "7", "773-555-9000"),
            donor(3, "Ana", "Smithers", "Smithers", {}, {}, "ana@example.org"), donor(4, "", "")};
}

// Keeps the order of the donors, so comparing ids checks the sorting of a result as well as its
// content.
QList<RowId> ids(const QList<Donor> &donors)
{
    QList<RowId> result;
    for (const Donor &d : donors)
        result.append(d.id);
    return result;
}

struct SearchCase {
    const char *name;
    const char *search;
    QList<RowId> expected;
};

class DonorSearchTest : public ::testing::TestWithParam<SearchCase>
{
};

TEST_P(DonorSearchTest, FindsByEveryField)
{
    EXPECT_EQ(ids(filterDonors(congregation(), QString::fromUtf8(GetParam().search))), GetParam().expected);
}

// The search is trimmed and ignores case, so two spaces count as no search and list everyone.
// "smith j" finds John Smith through last name followed by first name, and leaves out Ana
// Smithers, while plain "smith" finds both. "555-01" fits 555-0142 but not 555-9000.
INSTANTIATE_TEST_SUITE_P(Cases, DonorSearchTest,
                         ::testing::Values(SearchCase{"EmptyListsAllInOrder", "  ", {1, 2, 3, 4}},
                                           SearchCase{"LastNameSpaceFirstInitial", "smith j", {2}},
                                           SearchCase{"FirstThenLast", "Maria Lo", {1}},
                                           SearchCase{"CaseAndSurroundingSpaceIgnored", "  SMITH  ", {2, 3}},
                                           SearchCase{"PhoneFragment", "555-01", {1}},
                                           SearchCase{"EnvelopeNumber", "104", {1}},
                                           SearchCase{"FamilyName", "lopez fam", {1}},
                                           SearchCase{"Email", "ana@", {3}},
                                           SearchCase{"NothingMatches", "zzz", {}}),
                         [](const auto &info) { return std::string(info.param.name); });

// The rules themselves are tabled in tests/base/domain/donor_names_test.cpp;
// the picker's rows show them.
TEST(DonorListModelTest, RowsShowDisplayNamesAndInitials)
{
    DonorListModel model(std::nullopt);
    // Watches the model from here on and aborts the test run if a reset or a row change breaks the
    // item model rules, so it must exist before setDonors().
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setDonors({donor(1, "  Maria ", " Lopez "), donor(2, "", ""), donor(3, "cher", ""),
                     donor(4, "maria", "de la cruz")});
    const auto shown = [&model](int row, int role) { return model.index(row, 0).data(role).toString(); };
    // The three inner spaces are the one after "Maria", the joining one and the one before
    // "Lopez"; only the outer ends are trimmed.
    EXPECT_EQ(shown(0, DonorListModel::DisplayNameRole), "Maria   Lopez");
    EXPECT_EQ(shown(0, Qt::DisplayRole), "Maria   Lopez");
    EXPECT_EQ(shown(1, DonorListModel::DisplayNameRole), "Unnamed Donor");
    EXPECT_EQ(shown(1, DonorListModel::InitialsRole), "?") << "not the initials of \"Unnamed Donor\"";
    EXPECT_EQ(shown(2, DonorListModel::InitialsRole), "C");
    // The second initial is taken from "cruz", the last word, and not from "de".
    EXPECT_EQ(shown(3, DonorListModel::InitialsRole), "MC");
}

TEST(DonorPickerTest, ShowsLoadingNameHintOrNoDonors)
{
    DonorPicker picker;
    picker.setHint(QStringLiteral("Choose a donor"));
    EXPECT_EQ(picker.shownText(), QStringLiteral("Loading…")) << "no donors given yet is not no donors";
    EXPECT_EQ(picker.openDialog(), nullptr);
    // An empty list counts as an answer, so the text moves on from loading to no donors.
    picker.setDonors({});
    EXPECT_EQ(picker.shownText(), "No donors found");
    EXPECT_EQ(picker.openDialog(), nullptr) << "nothing to choose from";

    picker.setDonors(congregation());
    EXPECT_EQ(picker.shownText(), "Choose a donor");
    picker.setSelectedDonor(congregation().at(1));
    EXPECT_EQ(picker.shownText(), "John Smith");
    // Id 99 is not in the list, so the name carried by the donor itself is not shown.
    picker.setSelectedDonor(donor(99, "Gone", "Away"));
    EXPECT_EQ(picker.shownText(), "Choose a donor") << "a selection not among the donors shows the hint";
}

TEST(DonorPickerTest, ADisabledPickerShowsItsDonorWithoutTheSearch)
{
    DonorPicker picker;
    picker.setDonors(congregation());
    picker.setSelectedDonor(congregation().at(1));
    picker.resize(320, picker.sizeHint().height());
    // The search glyph sits at the right end; without it that end is one flat colour.
    const auto glyphShown = [&picker] {
        // Compares pixels on the middle line: the one 40 from the right serves as background, and
        // any differing pixel between 30 and 15 from the right counts as the glyph. At a width of
        // 320 that is x = 280 against 290 to 305.
        const QImage image = picker.grab().toImage();
        const int y = image.height() / 2;
        const QRgb background = image.pixel(image.width() - 40, y);
        for (int x = image.width() - 30; x < image.width() - 14; ++x)
            if (image.pixel(x, y) != background)
                return true;
        return false;
    };
    EXPECT_TRUE(glyphShown());
    picker.setEnabled(false);
    EXPECT_FALSE(glyphShown());
    EXPECT_EQ(picker.shownText(), QStringLiteral("John Smith"));
    EXPECT_EQ(picker.openDialog(), nullptr) << "a fixed donor cannot be changed";
}

TEST(DonorPickerTest, DialogSearchesAndReturnsTheClickedDonor)
{
    QWidget window;
    auto *picker = new DonorPicker(&window);
    picker->setDonors(congregation());
    picker->setSelectedDonor(congregation().at(0));
    window.show();
    QSignalSpy spy(picker, &DonorPicker::donorSelected);

    QTest::mouseClick(picker, Qt::LeftButton);
    auto *dialog = picker->findChild<DonorPickerDialog *>();
    ASSERT_NE(dialog, nullptr);
    // Size and focus are settled only once the dialog is on screen, so the checks below have to
    // wait for it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->size(), QSize(560, 640));
    auto *search = dialog->findChild<QLineEdit *>(QStringLiteral("donorSearchField"));
    EXPECT_EQ(search->placeholderText(), "Search by name, family, email, phone or envelope...");
    EXPECT_TRUE(search->hasFocus());

    QTest::keyClicks(search, QStringLiteral("zzz"));
    auto *stack = dialog->findChild<QStackedWidget *>();
    EXPECT_EQ(stack->currentWidget()->objectName(), "donorSearchEmpty");
    EXPECT_EQ(qobject_cast<QLabel *>(stack->currentWidget())->text(), "No donors match your search.");

    // Without clearing, the typed letters would be added to "zzz" and still match nothing.
    search->clear();
    QTest::keyClicks(search, QStringLiteral("smith"));
    EXPECT_EQ(ids(dialog->listedDonors()), QList<RowId>({2, 3}));
    auto *list = dialog->findChild<QListView *>(QStringLiteral("donorList"));
    // Index 1 is the second row of the filtered list {2, 3}, so the click must give donor 3; a row
    // number taken for a place in the full list would give donor 2.
    const QRect second = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());

    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).value<Donor>().id, 3);
    EXPECT_EQ(picker->shownText(), "Ana Smithers");
}

TEST(DonorPickerTest, ClosingTheDialogChangesNothing)
{
    QWidget window;
    auto *picker = new DonorPicker(&window);
    picker->setDonors(congregation());
    window.show();
    QSignalSpy spy(picker, &DonorPicker::donorSelected);
    DonorPickerDialog *dialog = picker->openDialog();
    ASSERT_NE(dialog, nullptr);
    // Dismissing the dialog must leave the picker with no donor at all, as none was set
    // beforehand.
    dialog->reject();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_FALSE(picker->selectedDonor().has_value());
}

} // namespace
} // namespace qf
