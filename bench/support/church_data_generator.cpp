/*
 * Fills a new SQLite file with an invented church history that depends only on the seed, the scale
 * and the end year. The program's own database code creates the schema and the special donor; a
 * raw connection then writes funds, categories, donors and finally donations, expenses and
 * deposits, week by week in one transaction. Almost each value comes from one shared random
 * sequence, so adding, dropping or reordering a single draw changes what follows it. A checksum
 * over the main values lets two runs be compared. The file is built under a temporary name and
 * renamed when complete.
 */
#include "church_data_generator.h"

#include "church_vocabulary.h"
#include "raw_sqlite.h"

#include "base/time/clock.h"
#include "data/database/app_database.h"
#include "data/stores/donor_store.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace qf::bench {
namespace {

namespace vocab = vocabulary;

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// 1970-01-05 was a Monday; weeks run Monday to Sunday and are deposited on
// the following Monday.
constexpr std::int64_t kFirstMonday = 4;

// xoshiro256** seeded by splitmix64: the same sequence on every platform,
// unlike the standard distributions, whose results are left to the library.
class Random final
{
public:
    // Each state word is a mix of a different seed value, and the mix never maps two inputs to the
    // same output. The four words therefore differ and can't all be zero, a state that would make
    // next() return zero for ever.
    explicit Random(std::uint64_t seed)
    {
        for (auto &word : m_state) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    // The result and t are taken from the old second word before the state changes. The order of
    // the xor steps matters, since later ones use words that earlier ones have already altered.
    std::uint64_t next()
    {
        const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
        const std::uint64_t t = m_state[1] << 17;
        m_state[2] ^= m_state[0];
        m_state[3] ^= m_state[1];
        m_state[1] ^= m_state[2];
        m_state[0] ^= m_state[3];
        m_state[2] ^= t;
        m_state[3] = rotl(m_state[3], 45);
        return result;
    }
    // [0, 1)
    double unit() { return double(next() >> 11) * 0x1.0p-53; }
    // [0, n)
    int below(int n) { return std::min(n - 1, int(unit() * n)); }
    // Both ends are included: between(1, 6) is 1 + below(6), which gives 1 to 6.
    int between(int low, int high) { return low + below(high - low + 1); }
    // Takes one draw whatever the probability, so tuning a percentage does not by itself shift the
    // sequence; only code that draws depending on the answer does.
    bool chance(double probability) { return unit() < probability; }
    // Box-Muller: two uniform draws give one value with mean 0 and deviation 1. The second value
    // the method could yield is dropped, so nothing is carried over between calls.
    double normal()
    {
        const double u1 = 1.0 - unit(); // (0, 1]: log stays finite
        const double u2 = unit();
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(2.0 * std::numbers::pi * u2);
    }
    // The span must not be empty: below(0) gives -1, which is no valid index.
    template <typename T> const T &pick(std::span<const T> items)
    {
        return items[size_t(below(int(items.size())))];
    }
    // Index by weights given in per mille.
    template <typename T, typename Share> size_t pickShare(std::span<const T> items, Share share)
    {
        // Subtracts each share from the roll until it falls below zero. With shares 600, 300 and
        // 100 a roll of 700 becomes 100, then -200, and picks index 1. If the shares add up to
        // less than 1000, the rolls left over pick index 0.
        int roll = below(1000);
        for (size_t i = 0; i < items.size(); ++i) {
            roll -= share(items[i]);
            if (roll < 0)
                return i;
        }
        return 0;
    }

private:
    // Holds for k from 1 to 63; a rotation by 0 would shift by 64, which C++ leaves undefined. The
    // calls here use 7 and 45.
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t m_state[4] = {};
};

// A running 64-bit hash. Each byte is mixed into the result of those before it, so the order of
// the values counts as much as the values.
class Checksum final
{
public:
    void add(std::int64_t value)
    {
        // Takes the bytes from the lowest up by shifting, so the result does not depend on the
        // byte order of the machine.
        for (int i = 0; i < 8; ++i) {
            m_hash ^= std::uint64_t(value >> (8 * i)) & 0xFF;
            m_hash *= 0x100000001B3ull;
        }
    }
    void add(const std::string &text)
    {
        for (unsigned char c : text) {
            m_hash ^= c;
            m_hash *= 0x100000001B3ull;
        }
        // The length closes each text; without it "ab" followed by "c" would feed the same bytes
        // as "a" followed by "bc".
        add(std::int64_t(text.size()));
    }
    // Hashes whole cents, 25.0 as 2500, so a tiny rounding error in the double makes no
    // difference.
    void addMoney(double amount) { add(std::llround(amount * 100.0)); }
    std::uint64_t value() const { return m_hash; }

private:
    std::uint64_t m_hash = 0xCBF29CE484222325ull;
};

std::int64_t epochDay(const QDate &date)
{
    return QDate(1970, 1, 1).daysTo(date);
}

// Numbers weeks from Monday 5 January 1970 as week 0. C++ division rounds towards zero, so days
// before that need the -6 to round down: day 3, a Sunday, has offset -1 and gives (-1 - 6) / 7 =
// -1, not 0.
std::int64_t weekOf(std::int64_t day)
{
    const std::int64_t offset = day - kFirstMonday;
    return offset >= 0 ? offset / 7 : (offset - 6) / 7;
}

// The Monday after the week ends: week 0 covers days 4 to 10 and is deposited on day 11, 12
// January 1970.
std::int64_t depositDayOfWeek(std::int64_t week)
{
    return kFirstMonday + (week + 1) * 7;
}

QDate dateOfDay(std::int64_t day)
{
    return QDate(1970, 1, 1).addDays(day);
}

// Rounds to whole cents so that stored amounts look like money, 12.3456 becoming 12.35.
double cents(double amount)
{
    return std::round(amount * 100.0) / 100.0;
}

std::string lowerAscii(const char *text)
{
    // E-mail local parts: letters only, accents dropped ("José" -> "jose").
    const QString decomposed = QString::fromUtf8(text).normalized(QString::NormalizationForm_KD);
    std::string result;
    for (QChar c : decomposed) {
        // Decomposition has split "é" into "e" and a separate accent; the accent is above 127 and
        // falls out here, as do spaces, hyphens and apostrophes.
        if (c.unicode() < 128 && c.isLetter())
            result += char(c.toLower().unicode());
    }
    return result;
}

// What a donation needs to know about its donor. The tax flag is copied from here into each gift.
struct DonorProfile {
    std::int64_t id = 0;
    bool taxDeductible = true;
};

// A moment as days since 1970 and seconds into that day, both in UTC. Expenses use the same type.
struct DonationSlot {
    std::int32_t day = 0;
    std::int32_t second = 0;
    // Slots that compare equal are identical, so the unspecified order in which std::sort leaves
    // ties can't change the file.
    bool operator<(const DonationSlot &other) const
    {
        return day != other.day ? day < other.day : second < other.second;
    }
};

// Writes one history and is used once: ids, weights, counts and the checksum pile up in its
// members. It begins no transaction itself; the caller wraps write() in one.
class Writer final
{
public:
    // The number of donations goes into the seed, so two scales with the same seed get different
    // sequences. The options are kept by reference and must outlive the writer.
    Writer(RawDatabase &db, const GeneratorOptions &options, std::int64_t specialDonorId)
        : m_db(db)
        , m_options(options)
        , m_random(options.seed * 0x9E3779B97F4A7C15ull ^ std::uint64_t(options.scale.donations))
        , m_specialDonorId(specialDonorId)
    {
        // The years are counted back from the end year, which is included: an end year of 2024
        // with 2 years starts on 1 January 2023.
        m_firstDay = epochDay(QDate(options.endYear - options.scale.years + 1, 1, 1));
        m_lastDay = epochDay(QDate(options.endYear, 12, 31));
        // Weeks before this one have been taken to the bank. The cutoff is a whole week, so the
        // gifts of one week are either all deposited or all open.
        m_cutoffWeek = weekOf(m_lastDay - options.undepositedDays);
    }

    // The order is required: donations refer to the ids of categories and donors, expenses to
    // those of funds, and the pick of a donor needs the running weights that writeDonors() leaves
    // behind.
    GeneratedSummary write()
    {
        writeFunds();
        writeCategories();
        writeDonors();
        writeHistory();
        m_summary.checksum = m_checksum.value();
        return m_summary;
    }

private:
    void writeFunds()
    {
        RawStatement insert(m_db,
                            "INSERT INTO funds (name, description, quickbooks_account, active, created_at) "
                            "VALUES (?, ?, ?, ?, ?)");
        for (const vocab::FundInfo &fund : vocab::funds()) {
            insert.bind(1, std::string(fund.name));
            insert.bind(2, std::string(fund.description));
            insert.bind(3, std::string(fund.quickbooksAccount));
            insert.bind(4, std::int64_t(fund.active));
            insert.bind(5, setupInstant());
            insert.run();
            // Kept in the order of vocab::funds(), because writeExpense() uses an index into that
            // list to find the id here.
            m_fundIds.push_back(m_db.lastInsertId());
            m_checksum.add(std::string(fund.name));
        }
    }

    void writeCategories()
    {
        RawStatement donation(m_db, "INSERT INTO categories (name, description, active, created_at) "
                                    "VALUES (?, ?, ?, ?)");
        for (const vocab::CategoryInfo &category : vocab::donationCategories()) {
            donation.bind(1, std::string(category.name));
            donation.bind(2, std::string(category.description));
            donation.bind(3, std::int64_t(category.active));
            donation.bind(4, setupInstant());
            donation.run();
            // Only donation categories are remembered with their ids. Expenses store the name of
            // their category, so the ids of expense categories are not needed later.
            m_categoryIds.emplace_back(category.name, m_db.lastInsertId());
        }
        RawStatement expense(m_db, "INSERT INTO expense_categories (name, description, active, created_at) "
                                   "VALUES (?, ?, ?, ?)");
        auto insertExpenseCategory = [&](const char *name, const char *description, bool active) {
            expense.bind(1, std::string(name));
            expense.bind(2, std::string(description));
            expense.bind(3, std::int64_t(active));
            expense.bind(4, setupInstant());
            expense.run();
        };
        for (const vocab::ExpenseKind &kind : vocab::expenseKinds())
            insertExpenseCategory(kind.category, "", true);
        for (const vocab::CategoryInfo &category : vocab::inactiveExpenseCategories())
            insertExpenseCategory(category.name, category.description, category.active);
    }

    // Households of one to five people share a family name, an address and
    // (for the head) an envelope number; giving habits range from weekly
    // tithers to twice-a-year visitors.
    void writeDonors()
    {
        RawStatement insert(m_db, "INSERT INTO donors (first_name, last_name, family_name, envelope_number, "
                                  "phone, email, address, city, state, zip_code, group_name, notes, "
                                  "active_donor, receive_statements, tax_deductible, created_at) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        const int total = m_options.scale.donors;
        int envelope = 100;
        m_donors.reserve(size_t(total));
        m_weights.reserve(size_t(total));
        double weightSum = 0.0;
        while (int(m_donors.size()) < total) {
            // One draw out of ten equally likely sizes: 30% singles, 40% couples, 10% each of
            // three, four and five, or 2.3 people on average.
            static constexpr int kHouseholdSizes[] = {1, 1, 1, 2, 2, 2, 2, 3, 4, 5};
            // Cut down to the donors still missing, so the total is met exactly: with 2 to go, a
            // household of 5 becomes one of 2.
            const int household = std::min(kHouseholdSizes[m_random.below(10)], total - int(m_donors.size()));
            const char *lastName = m_random.pick(vocab::lastNames());
            const vocab::Place &place = m_random.pick(vocab::places());
            const std::string address =
                std::to_string(m_random.between(100, 9899)) + " " + m_random.pick(vocab::streets());
            const std::string zip = std::string(place.zipPrefix) + (m_random.below(10) < 5 ? "0" : "1") +
                                    std::to_string(m_random.below(10));
            const std::string homePhone = phone(place);
            // Households of two or more have a family name, and so does about one single person in
            // five.
            const bool family = household > 1 || m_random.chance(0.2);
            const bool hasEnvelope = m_random.chance(0.75);
            // Address, last name and home phone were drawn once for the household; what follows is
            // drawn for each member.
            for (int member = 0; member < household; ++member) {
                const char *firstName = m_random.pick(vocab::firstNames());
                const bool active = m_random.chance(0.92);
                const bool taxDeductible = m_random.chance(0.97);
                const std::string email = m_random.chance(0.65)
                                              ? lowerAscii(firstName) + "." + lowerAscii(lastName) +
                                                    std::to_string(m_random.below(100)) + "@example.org"
                                              : std::string();
                insert.bind(1, std::string(firstName));
                insert.bind(2, std::string(lastName));
                insert.bindOptional(3, family ? std::string(lastName) : std::string());
                // The number advances only when an envelope is handed out, so the numbers run from
                // 100 without gaps or repeats.
                insert.bindOptional(4,
                                    hasEnvelope && member == 0 ? std::to_string(envelope++) : std::string());
                // The first member gets the home phone without a draw. Each other member shares it
                // half the time and otherwise gets a number of their own.
                insert.bindOptional(5, member == 0 || m_random.chance(0.5) ? homePhone : phone(place));
                insert.bindOptional(6, email);
                insert.bind(7, address);
                insert.bind(8, std::string(place.city));
                insert.bind(9, std::string(place.state));
                insert.bind(10, zip);
                insert.bindOptional(11, m_random.chance(0.25) ? std::string(m_random.pick(vocab::groups()))
                                                              : std::string());
                insert.bindOptional(12, m_random.chance(0.04) ? std::string("Prefers statements by e-mail")
                                                              : std::string());
                insert.bind(13, std::int64_t(active));
                insert.bind(14, std::int64_t(m_random.chance(0.9)));
                insert.bind(15, std::int64_t(taxDeductible));
                insert.bind(16, instant(m_firstDay - m_random.below(730), 17 * 3600));
                // Between 0 and 729 days before the history starts. Setup lies 800 days before it,
                // so no donor is older than the funds and categories.
                insert.run();
                m_donors.push_back({m_db.lastInsertId(), taxDeductible});
                m_checksum.add(std::string(firstName) + lastName + email);

                // Weekly tithers, monthly givers, occasional visitors.
                const int habit = m_random.below(10);
                // Shares of 30%, 30% and 40% with weights 4, 1 and 0.25 average 1.6, of which the
                // first group supplies 1.2. It therefore gives about three quarters of the gifts.
                double weight = habit < 3 ? 4.0 : habit < 6 ? 1.0 : 0.25;
                // Inactive donors keep a tenth of their weight, so they still appear in the
                // history, but seldom.
                if (!active)
                    weight *= 0.1;
                // Stores the sum so far, not the weight itself: 4, 1 and 0.25 become 4, 5 and
                // 5.25. The list rises steadily, which the binary search in writeDonation() relies
                // on.
                weightSum += weight;
                m_weights.push_back(weightSum);
            }
        }
        // One more for the special donor, whose row was created together with the schema.
        m_summary.donors = std::int64_t(m_donors.size()) + 1;
    }

    std::string phone(const vocab::Place &place)
    {
        std::string number = "(";
        number.append(place.areaCode).append(") 555-").append(std::to_string(m_random.between(1000, 9999)));
        return number;
    }

    // Goes through the weeks once. Each week writes its donations and expenses first, since the
    // deposit's total and its links to them are known only afterwards.
    void writeHistory()
    {
        const std::vector<DonationSlot> slots = donationSlots();
        const std::vector<DonationSlot> expenseSlots = expenseDays();

        RawStatement donation(m_db, "INSERT INTO donations (donor_id, category_id, amount, fund, method, "
                                    "reference_number, notes, tax_deductible, receipt_generated, deposited, "
                                    "is_special_donation, special_donation_name, donation_date, created_at) "
                                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        RawStatement expense(m_db, "INSERT INTO expenses (fund_id, category, payee, amount, payment_method, "
                                   "check_number, notes, expense_date, created_at) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
        RawStatement deposit(m_db, "INSERT INTO bank_deposits (deposit_date, bank_account, description, "
                                   "total_amount, exported, created_at) VALUES (?, ?, ?, ?, ?, ?)");
        RawStatement item(m_db, "INSERT INTO bank_deposit_items (bank_deposit_id, donation_id, created_at) "
                                "VALUES (?, ?, ?)");
        RawStatement cashExpense(m_db, "UPDATE expenses SET bank_deposit_id = ? WHERE id = ?");

        // The two positions only move forward. This works because both lists are sorted and lie
        // between the first and the last day; an unsorted slot would stop its loop and leave the
        // rest unwritten.
        size_t nextDonation = 0;
        size_t nextExpense = 0;
        std::vector<std::int64_t> weekDonations;
        std::vector<std::int64_t> weekCashExpenses;
        for (std::int64_t week = weekOf(m_firstDay); week <= weekOf(m_lastDay); ++week) {
            const bool deposited = week < m_cutoffWeek;
            double total = 0.0;
            weekDonations.clear();
            weekCashExpenses.clear();
            for (; nextDonation < slots.size() && weekOf(slots[nextDonation].day) == week; ++nextDonation) {
                const auto [id, amount] = writeDonation(donation, slots[nextDonation], deposited);
                weekDonations.push_back(id);
                total += amount;
            }
            for (; nextExpense < expenseSlots.size() && weekOf(expenseSlots[nextExpense].day) == week;
                 ++nextExpense) {
                const auto [id, cashAmount] = writeExpense(expense, expenseSlots[nextExpense]);
                // A cash expense of a deposited week is paid out of the offering and lowers the
                // deposit: gifts of 900 and a cash expense of 120 give a deposit of 780. In an
                // open week it stays without a link.
                if (cashAmount > 0.0 && deposited) {
                    weekCashExpenses.push_back(id);
                    total -= cashAmount;
                }
            }
            if (!deposited) {
                m_summary.undepositedDonations += std::int64_t(weekDonations.size());
                continue;
            }
            // A week without gifts or cash expenses gets no deposit, so there are no empty ones.
            if (weekDonations.empty() && weekCashExpenses.empty())
                continue;
            const std::int64_t depositDay = depositDayOfWeek(week);
            const std::int64_t depositInstant = instant(depositDay, 16 * 3600);
            deposit.bind(1, depositInstant);
            deposit.bind(2, std::string("Checking Account"));
            // Seven days before the deposit is the Monday on which the week began.
            deposit.bind(3, "Sunday offerings, week of " +
                                dateOfDay(depositDay - 7).toString(Qt::ISODate).toStdString());
            deposit.bind(4, total);
            // Deposits more than 60 days before the end count as exported, newer ones in three
            // cases out of ten. The draw is made only for the newer ones.
            deposit.bind(5, std::int64_t(depositDay < m_lastDay - 60 || m_random.chance(0.3)));
            deposit.bind(6, depositInstant);
            deposit.run();
            const std::int64_t depositId = m_db.lastInsertId();
            ++m_summary.deposits;
            m_checksum.addMoney(total);
            for (std::int64_t donationId : weekDonations) {
                item.bind(1, depositId);
                item.bind(2, donationId);
                item.bind(3, depositInstant);
                item.run();
            }
            // These expenses were inserted before the deposit had an id, so the link is added by
            // an update.
            for (std::int64_t expenseId : weekCashExpenses) {
                cashExpense.bind(1, depositId);
                cashExpense.bind(2, expenseId);
                cashExpense.run();
            }
        }
    }

    // Most gifts come on Sunday mornings (US time); online and card gifts
    // come any day. Sorted, so rows go into the table in date order as in
    // a real church's history.
    std::vector<DonationSlot> donationSlots()
    {
        std::vector<std::int64_t> sundays;
        for (std::int64_t day = m_firstDay; day <= m_lastDay; ++day) {
            if (dateOfDay(day).dayOfWeek() == Qt::Sunday)
                sundays.push_back(day);
        }
        // Both ends count, hence the + 1; below(span) then reaches the last day too.
        const int span = int(m_lastDay - m_firstDay + 1);
        std::vector<DonationSlot> slots(size_t(m_options.scale.donations));
        for (DonationSlot &slot : slots) {
            if (m_random.chance(0.85)) {
                slot.day = std::int32_t(sundays[size_t(m_random.below(int(sundays.size())))]);
                // 14:00 to 18:00 UTC is 9 in the morning to 1 in the afternoon on the US East
                // Coast in winter.
                slot.second = m_random.between(14 * 3600, 18 * 3600);
            } else {
                slot.day = std::int32_t(m_firstDay + m_random.below(span));
                // From noon to the last second of the UTC day. Noon UTC is 2 in the morning in
                // Hawaii, so even there the local date is the same.
                slot.second = m_random.between(12 * 3600, 23 * 3600 + 3599);
            }
        }
        std::sort(slots.begin(), slots.end());
        return slots;
    }

    std::vector<DonationSlot> expenseDays()
    {
        const int span = int(m_lastDay - m_firstDay + 1);
        std::vector<DonationSlot> slots(size_t(m_options.scale.expenses));
        for (DonationSlot &slot : slots) {
            std::int64_t day = m_firstDay + m_random.below(span);
            const int weekday = dateOfDay(day).dayOfWeek();
            // Saturday moves back one day and Sunday two, both to Friday: Sunday 7 January 2024
            // becomes 5 January. A weekend date too close to the start stays where it is, so no
            // expense falls before the first day.
            if (weekday >= Qt::Saturday && day - 2 >= m_firstDay)
                day -= weekday - Qt::Friday; // office work happens on weekdays
            slot.day = std::int32_t(day);
            slot.second = m_random.between(14 * 3600, 22 * 3600);
        }
        std::sort(slots.begin(), slots.end());
        return slots;
    }

    // Inserts one gift and returns its id and amount for the weekly deposit. About one in a
    // hundred is a special offering booked on the special donor; the others get a donor, method,
    // fund and category by weighted draws.
    std::pair<std::int64_t, double> writeDonation(RawStatement &insert, const DonationSlot &slot,
                                                  bool deposited)
    {
        const QDate date = dateOfDay(slot.day);
        const bool special = m_random.chance(0.01);
        // The starting values are those of a special offering, which sets neither donor, tax flag
        // nor fund; the ordinary branch replaces all three.
        std::int64_t donorId = m_specialDonorId;
        bool taxDeductible = false;
        std::string fund = "General";
        std::string method;
        std::string category;
        std::string specialName;
        double amount = 0.0;
        if (special) {
            const int month = date.month();
            specialName = month == 12                ? "Christmas Offering"
                          : month == 11              ? "Thanksgiving Offering"
                          : month == 3 || month == 4 ? "Easter Offering"
                                                     : "Missions Sunday Offering";
            method = "Cash";
            category = "Special Offering";
            // Amounts are spread log-normally around a median of about 490, exp(6.2), and rounded
            // to whole dollars because the offering is cash.
            amount = std::round(std::exp(6.2 + 0.8 * m_random.normal()));
            ++m_summary.specialDonations;
        } else {
            // Finds the first running sum above the roll. With sums 4, 5 and 5.25 a roll of 4.2
            // gives index 1, so a donor is picked in proportion to the weight.
            const double roll = m_random.unit() * m_weights.back();
            const size_t donor =
                size_t(std::upper_bound(m_weights.begin(), m_weights.end(), roll) - m_weights.begin());
            // The index is capped in case rounding makes the roll equal to the total, for which
            // upper_bound returns the end.
            const DonorProfile &profile = m_donors[std::min(donor, m_donors.size() - 1)];
            donorId = profile.id;
            taxDeductible = profile.taxDeductible;
            const int methodRoll = m_random.below(100);
            method = methodRoll < 38   ? "Cash"
                     : methodRoll < 80 ? "Check"
                     : methodRoll < 90 ? "Card"
                                       : "Online";
            const size_t fundIndex =
                m_random.pickShare(vocab::funds(), [](const vocab::FundInfo &f) { return f.donationShare; });
            const vocab::FundInfo &fundInfo = vocab::funds()[fundIndex];
            fund = fundInfo.name;
            // A fund with its own category uses it. One with an empty category text gets "Tithe"
            // in six cases out of ten and "Offering" in the rest; the pointer itself must not be
            // null.
            category = *fundInfo.category ? fundInfo.category : m_random.chance(0.6) ? "Tithe" : "Offering";
            if (m_random.chance(0.01))
                category = "Memorial";
            // The median is about 49, exp(3.9), and the clamp keeps rare extremes between 1 and
            // 5000.
            amount = std::clamp(std::exp(3.9 + 0.9 * m_random.normal()), 1.0, 5000.0);
            // Cash comes in whole dollars and never below one; other methods keep their cents.
            amount = method == "Cash" ? std::max(1.0, std::round(amount)) : cents(amount);
        }
        std::string reference;
        if (method == "Check")
            reference = std::to_string(m_random.between(1001, 9999));
        else if (method == "Card" || method == "Online")
            reference = "TXN-" + std::to_string(m_random.between(10000000, 99999999));
        const std::int64_t when = instant(slot.day, slot.second);

        insert.bind(1, donorId);
        // About one gift in fifty has no category, special offerings included, so readers of the
        // table must cope with null.
        if (m_random.chance(0.02))
            insert.bindNull(2);
        else
            insert.bind(2, categoryId(category));
        insert.bind(3, amount);
        insert.bind(4, fund);
        insert.bind(5, method);
        insert.bindOptional(6, reference);
        insert.bindOptional(7, m_random.chance(0.03) ? std::string(m_random.pick(vocab::donationNotes()))
                                                     : std::string());
        insert.bind(8, std::int64_t(taxDeductible));
        // Only deposited gifts can have a receipt, about one in five. For the others the draw is
        // skipped.
        insert.bind(9, std::int64_t(deposited && m_random.chance(0.2)));
        insert.bind(10, std::int64_t(deposited));
        insert.bind(11, std::int64_t(special));
        insert.bindOptional(12, specialName);
        insert.bind(13, when);
        // Recorded between ten minutes and twenty hours after the gift, so the creation time is
        // never earlier than the donation.
        insert.bind(14, when + m_random.between(600, 20 * 3600));
        insert.run();
        ++m_summary.donations;
        m_checksum.add(donorId);
        m_checksum.add(when);
        m_checksum.addMoney(amount);
        m_checksum.add(fund + method);
        return {m_db.lastInsertId(), amount};
    }

    // Returns the new id and, for a cash expense, its amount (0 otherwise).
    std::pair<std::int64_t, double> writeExpense(RawStatement &insert, const DonationSlot &slot)
    {
        const vocab::ExpenseKind &kind = vocab::expenseKinds()[m_random.pickShare(
            vocab::expenseKinds(), [](const auto &k) { return k.share; })];
        const size_t fundIndex =
            m_random.pickShare(vocab::funds(), [](const vocab::FundInfo &f) { return f.expenseShare; });
        const double amount = cents(kind.minAmount + m_random.unit() * (kind.maxAmount - kind.minAmount));
        const int methodRoll = m_random.below(100);
        const char *method = methodRoll < 45   ? "Check"
                             : methodRoll < 60 ? "Bank Transfer"
                             : methodRoll < 70 ? "Debit Card"
                             : methodRoll < 80 ? "Credit Card"
                             : methodRoll < 92 ? (m_random.chance(0.1) ? "CASH" : "Cash")
                             : methodRoll < 97 ? "Zelle"
                                               : "Other";
        // Decided by the roll and not by the text, so both spellings, "Cash" and "CASH", count as
        // cash. Rolls 80 to 91 make this 12% of the expenses.
        const bool cash = methodRoll >= 80 && methodRoll < 92;
        const std::int64_t when = instant(slot.day, slot.second);

        insert.bind(1, m_fundIds[fundIndex]);
        insert.bind(2, std::string(kind.category));
        // Picks one of the first three payees, so each kind must list at least three.
        insert.bind(3, std::string(kind.payees[size_t(m_random.below(3))]));
        insert.bind(4, amount);
        insert.bind(5, std::string(method));
        // The same limit as for "Check" above; both must change together, or cheque numbers would
        // appear on other payments.
        insert.bindOptional(6,
                            methodRoll < 45 ? std::to_string(m_random.between(2001, 8999)) : std::string());
        insert.bindOptional(7, m_random.chance(0.05)
                                   ? "Invoice #" + std::to_string(m_random.between(1000, 99999))
                                   : std::string());
        insert.bind(8, when);
        insert.bind(9, when + m_random.between(600, 3 * 24 * 3600));
        insert.run();
        ++m_summary.expenses;
        m_checksum.add(when);
        m_checksum.addMoney(amount);
        return {m_db.lastInsertId(), cash ? amount : 0.0};
    }

    // A plain search is enough for a short list. A name missing from the vocabulary stops the
    // generation with an exception, so the category names used in writeDonation() must exist
    // there.
    std::int64_t categoryId(const std::string &name) const
    {
        for (const auto &[categoryName, id] : m_categoryIds) {
            if (categoryName == name)
                return id;
        }
        throw std::logic_error("unknown donation category " + name);
    }

    // Stored instants are UTC seconds chosen so the local date is the same
    // in every US time zone: the file does not depend on the generating
    // machine's zone.
    static std::int64_t instant(std::int64_t day, int secondOfDay)
    {
        return day * kSecondsPerDay + secondOfDay;
    }
    // The same moment that generateChurchDatabase() gives the special donor: 800 days before the
    // first year, at 17:00 UTC.
    std::int64_t setupInstant() const { return instant(m_firstDay - 800, 17 * 3600); }

    RawDatabase &m_db;
    const GeneratorOptions &m_options;
    Random m_random;
    Checksum m_checksum;
    GeneratedSummary m_summary;
    std::int64_t m_specialDonorId = 0;
    std::int64_t m_firstDay = 0;
    std::int64_t m_lastDay = 0;
    std::int64_t m_cutoffWeek = 0;
    std::vector<std::int64_t> m_fundIds;
    std::vector<std::pair<std::string, std::int64_t>> m_categoryIds;
    std::vector<DonorProfile> m_donors;
    // Has one entry for each entry of m_donors, at the same index.
    std::vector<double> m_weights; // running sums: weighted donor pick by binary search
};

// The schema and the special donor come from the program itself, so the
// generated file is exactly what the program would have created.
std::int64_t createSchema(const QString &path, const QDateTime &createdAt)
{
    // The special donor's created_at comes from the clock: pinned, so equal
    // inputs give byte-identical files.
    const FixedClockScope clock(createdAt);
    AppDatabaseOptions options;
    options.databasePath = path;
    options.legacyDatabasePath = path + QStringLiteral(".no-legacy"); // never take over a real database
    // Local to this function, so the program's connection is gone before the raw one opens the
    // file for writing.
    AppDatabase database(options);
    return DonorStore(database).getOrCreateSpecialDonationDonor().result().id;
}

} // namespace

ChurchScale ChurchScale::small()
{
    return {QStringLiteral("S"), 2'000, 20'000, 2'000, 2};
}

ChurchScale ChurchScale::large()
{
    return {QStringLiteral("L"), 20'000, 1'000'000, 50'000, 10};
}

// Ignores case, so "s" and "S" give the same preset. An unknown name yields no value and leaves
// the decision to the caller.
std::optional<ChurchScale> ChurchScale::byName(const QString &name)
{
    if (name.compare(QStringLiteral("S"), Qt::CaseInsensitive) == 0)
        return small();
    if (name.compare(QStringLiteral("L"), Qt::CaseInsensitive) == 0)
        return large();
    return std::nullopt;
}

// Changes the length of the history and keeps the yearly volume; the number of donors stays.
// Multiplying before dividing, in 64 bits, avoids overflow and loses only the last fraction: 100
// donations over 3 years cut to 2 years give 66. The current years must not be zero.
ChurchScale ChurchScale::withYears(int otherYears) const
{
    ChurchScale scaled = *this;
    scaled.years = otherYears;
    scaled.donations = int(std::int64_t(donations) * otherYears / years);
    scaled.expenses = int(std::int64_t(expenses) * otherYears / years);
    return scaled;
}

// A preset with its own number of years is called by its bare name, one with a changed length
// "L-3y", for example. The label is part of the database's file name, so the two don't share a
// file.
QString ChurchScale::label() const
{
    const std::optional<ChurchScale> preset = byName(name);
    if (preset && preset->years == years)
        return name;
    return QStringLiteral("%1-%2y").arg(name).arg(years);
}

QString churchDatabaseFileName(const GeneratorOptions &options)
{
    // The schema version is in the name: a database kept from an older build
    // lacks the newer tables the benchmarks fill.
    return QStringLiteral("church_%1_seed%2_%3_v%4.sqlite")
        .arg(options.scale.label())
        .arg(options.seed)
        .arg(options.endYear)
        .arg(AppDatabase::kSchemaVersion);
}

// Writes the whole history under a temporary name and moves it into place at the end. If an
// exception ends the writing early, the file at path has not been touched yet.
GeneratedSummary generateChurchDatabase(const QString &path, const GeneratorOptions &options)
{
    if (options.scale.years < 1 || options.scale.donors < 1 || options.endYear < 1971)
        throw std::runtime_error(
            "The scale needs at least one year and one donor, and an end year after 1970.");
    QElapsedTimer timer;
    timer.start();
    const QString partial = path + QStringLiteral(".partial");
    // Leftovers of an interrupted run would otherwise be opened as an existing database, or their
    // journal applied to the new file.
    QFile::remove(partial);
    QFile::remove(partial + QStringLiteral("-journal"));

    // Must stay equal to the day in Writer::setupInstant(), so that the special donor is as old as
    // the funds and categories.
    const QDate setupDay = QDate(options.endYear - options.scale.years + 1, 1, 1).addDays(-800);
    const std::int64_t specialDonorId =
        createSchema(partial, QDateTime(setupDay, QTime(17, 0), QTimeZone::utc()));
    GeneratedSummary summary;
    {
        // The scope closes the connection before the file is renamed.
        RawDatabase db(partial, RawDatabase::Mode::ReadWrite);
        // A file that is renamed into place only when complete needs no
        // crash safety while it is written.
        db.exec("PRAGMA synchronous = OFF");
        // SQLite reads a negative size as KiB, so this is a page cache of 128 MiB.
        db.exec("PRAGMA cache_size = -131072");
        // One transaction for all rows; without it SQLite would commit after each insert.
        db.exec("BEGIN");
        Writer writer(db, options, specialDonorId);
        summary = writer.write();
        db.exec("COMMIT");
    }
    // QFile::rename() refuses to replace an existing file, so the old database has to go first.
    QFile::remove(path);
    if (!QFile::rename(partial, path))
        throw std::runtime_error("Could not move the generated database to " + path.toStdString());
    // Covers everything from creating the schema to the rename.
    summary.seconds = double(timer.nsecsElapsed()) / 1e9;
    return summary;
}

} // namespace qf::bench
