/*
 * Checks the donation form's rules without showing a widget: which amounts are accepted, and which
 * entries the fund, category and method lists offer. Each list function returns the choices and
 * writes the index to preselect into its last argument. A stored value that is not among the
 * offered entries gets an entry of its own, so editing an old donation can keep it.
 */
#include "ui/pages/donations/donation_form.h"

#include <gtest/gtest.h>

namespace qf::test {
namespace {

TEST(DonationForm, AmountMessages)
{
    // A null message means the text is accepted. Outer spaces are ignored and exponents are
    // allowed, so 1.5e2 passes as 150, but separators and currency signs are refused. An amount
    // below one cent counts as invalid, not as having too many decimals: compare 0.001 with
    // 12.345.
    const std::pair<const char *, const char *> cases[] = {
        {"", "Required"},
        {"   ", "Required"},
        {"0", "Enter a valid amount"},
        {"0.00", "Enter a valid amount"},
        {"-5", "Enter a valid amount"},
        {"1,000", "Enter a valid amount"},
        {"$10", "Enter a valid amount"},
        {"NaN", "Enter a valid amount"},
        {"inf", "Enter a valid amount"},
        {"1e400", "Enter a valid amount"},
        {"abc", "Enter a valid amount"},
        {"12.345", "Enter an amount in dollars and cents (at most two decimals)"},
        {"0.001", "Enter a valid amount"},
        {"12.5", nullptr},
        {" 12.50 ", nullptr},
        {"1000", nullptr},
        {"1.5e2", nullptr},
        {"0.01", nullptr},
    };
    for (const auto &[text, message] : cases) {
        const std::optional<QString> error = donation_form::amountError(QString::fromLatin1(text));
        // The placeholder makes a missing error show up as a readable mismatch instead of reading
        // an empty optional.
        if (message)
            EXPECT_EQ(error.value_or(QStringLiteral("<none>")), QString::fromUtf8(message)) << text;
        else
            EXPECT_FALSE(error.has_value()) << text << ": " << error->toStdString();
    }
}

Fund fund(RowId id, const QString &name)
{
    Fund f;
    f.id = id;
    f.name = name;
    return f;
}

// " missions " finds Missions at index 1, and an empty fund selects the first entry. "Old Roof"
// matches neither active fund, so it lands at index 2, just after them; only its label gets the
// suffix.
TEST(DonationForm, StoredFundMatchedTrimmedIgnoringCaseElseKeptAsInactiveEntry)
{
    const QList<Fund> active = {fund(1, "General"), fund(2, "Missions")};
    struct Case {
        const char *stored;
        int selected;
        const char *label;
        bool stored_entry;
    };
    const Case cases[] = {{" missions ", 1, "Missions", false},
                          {"", 0, "General", false},
                          {"Old Roof", 2, "Old Roof (Inactive)", true}};
    for (const Case &c : cases) {
        Donation d;
        d.fund = QString::fromLatin1(c.stored);
        // Starts at an index no list has, so a call that fails to set it is caught by the
        // comparison.
        int selected = -1;
        const QList<FormChoice> choices = donation_form::fundChoices(active, &d, selected);
        EXPECT_EQ(selected, c.selected) << c.stored;
        EXPECT_EQ(choices.at(selected).label, QString::fromLatin1(c.label));
        EXPECT_EQ(choices.at(selected).stored, c.stored_entry);
        if (c.stored_entry) {
            EXPECT_EQ(choices.at(selected).text, d.fund); // written back exactly
        }
    }
}

TEST(DonationForm, CategoryAndMethodExtraEntries)
{
    Category active;
    active.id = 1;
    active.name = QStringLiteral("Tithes");
    Category old = active;
    old.id = 2;
    old.name = QStringLiteral("Building");
    old.active = false;
    Donation d;
    d.categoryId = 2;
    int selected = -1;
    // The first list holds the categories on offer, the second all of them. Id 2 is only in the
    // second, which supplies the name for its inactive entry.
    QList<FormChoice> choices = donation_form::categoryChoices({active}, {active, old}, &d, selected);
    EXPECT_EQ(choices.at(selected).label, QStringLiteral("Building (Inactive)"));
    EXPECT_EQ(choices.at(selected).id, 2);
    // With no category id, the same call has to move the selection to Uncategorized.
    d.categoryId.reset();
    choices = donation_form::categoryChoices({active}, {active, old}, &d, selected);
    EXPECT_EQ(choices.at(selected).label, QStringLiteral("Uncategorized"));

    // The stored method is matched ignoring case, so the existing entry is selected.
    d.method = QStringLiteral("check");
    choices = donation_form::methodChoices(&d, selected);
    EXPECT_EQ(choices.at(selected).label, QStringLiteral("Check")); // not "Cash"
    // An unknown method is added as a fifth entry with its stored text, next to the four standard
    // ones.
    d.method = QStringLiteral("Wire");
    choices = donation_form::methodChoices(&d, selected);
    EXPECT_EQ(choices.size(), 5);
    EXPECT_EQ(choices.at(selected).text, QStringLiteral("Wire"));
    // Without a donation there is nothing to add, so only the four standard methods remain. The
    // index still pointed at Wire from the call before, so 0 shows that it was written again.
    EXPECT_EQ(donation_form::methodChoices(nullptr, selected).size(), 4);
    EXPECT_EQ(selected, 0);
}

} // namespace
} // namespace qf::test
