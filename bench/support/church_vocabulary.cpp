/*
 * Supplies the fixed tables from which synthetic people, addresses, gifts and expenses are put
 * together. The arrays sit in the unnamed namespace and are reached through accessors that hand
 * out spans, so callers read them in place. Rows are picked by position: moving, adding or
 * removing one shifts what an index yields, and the same seed can then give different data. Some
 * tables also depend on each other through category names, and some hold shares that are per mille
 * of a whole.
 */
#include "church_vocabulary.h"

namespace qf::bench::vocabulary {
namespace {

// Accented names such as José and Zoë are longer in bytes than in letters: Zoë has three letters
// but takes four bytes in UTF-8. Code that decodes these strings must read them as UTF-8.
constexpr const char *kFirstNames[] = {
    "James",   "Mary",      "Robert",   "Patricia",  "John",      "Jennifer",  "Michael",   "Linda",
    "David",   "Elizabeth", "William",  "Barbara",   "Richard",   "Susan",     "Joseph",    "Jessica",
    "Thomas",  "Sarah",     "Charles",  "Karen",     "Daniel",    "Lisa",      "Matthew",   "Nancy",
    "Anthony", "Betty",     "Mark",     "Margaret",  "Donald",    "Sandra",    "Steven",    "Ashley",
    "Paul",    "Kimberly",  "Andrew",   "Emily",     "Joshua",    "Donna",     "Kenneth",   "Michelle",
    "Kevin",   "Carol",     "Brian",    "Amanda",    "George",    "Dorothy",   "Timothy",   "Melissa",
    "Ronald",  "Deborah",   "Edward",   "Stephanie", "Jason",     "Rebecca",   "Jeffrey",   "Sharon",
    "Ryan",    "Laura",     "Jacob",    "Cynthia",   "Gary",      "Kathleen",  "Nicholas",  "Amy",
    "Eric",    "Angela",    "Jonathan", "Shirley",   "Stephen",   "Anna",      "Larry",     "Brenda",
    "Justin",  "Pamela",    "Scott",    "Emma",      "Brandon",   "Nicole",    "Benjamin",  "Helen",
    "Samuel",  "Samantha",  "Gregory",  "Katherine", "Alexander", "Christine", "Frank",     "Debra",
    "Patrick", "Rachel",    "Raymond",  "Carolyn",   "Jack",      "Janet",     "Dennis",    "Catherine",
    "Jerry",   "Maria",     "Tyler",    "Heather",   "Aaron",     "Diane",     "José",      "Ruth",
    "Adam",    "Julie",     "Nathan",   "Olivia",    "Henry",     "Joyce",     "Douglas",   "Virginia",
    "Zachary", "Victoria",  "Peter",    "Kelly",     "Kyle",      "Lauren",    "Ethan",     "Christina",
    "Walter",  "Joan",      "Noah",     "Evelyn",    "Jeremy",    "Judith",    "Christian", "Megan",
    "Keith",   "Andrea",    "Roger",    "Cheryl",    "Terry",     "Hannah",    "Gerald",    "Jacqueline",
    "Harold",  "Martha",    "Sean",     "Gloria",    "Austin",    "Teresa",    "Carl",      "Ann",
    "Arthur",  "Sara",      "Lawrence", "Madison",   "Dylan",     "Frances",   "Jesse",     "Kathryn",
    "Jordan",  "Janice",    "Bryan",    "Jean",      "Billy",     "Abigail",   "Joe",       "Alice",
    "Bruce",   "Judy",      "Gabriel",  "Sophia",    "Logan",     "Grace",     "Albert",    "Denise",
    "Willie",  "Amber",     "Alan",     "Doris",     "Juan",      "Marilyn",   "Wayne",     "Danielle",
    "Elijah",  "Beverly",   "Randy",    "Isabella",  "Roy",       "Theresa",   "Vincent",   "Diana",
    "Ralph",   "Natalie",   "Eugene",   "Brittany",  "Russell",   "Charlotte", "Bobby",     "Marie",
    "Mason",   "Kayla",     "Philip",   "Alexis",    "Louis",     "Lori",      "Chloé",     "Renée",
    "Zoë",     "Nguyễn",    "Søren",    "Mei",       "Oluwaseun", "Aisha",     "Chidi",
};

// Some entries hold an apostrophe, a space or a full stop (O'Brien, Van der Berg, St. John), so a
// surname can't be split off a full name at the last space. Several, such as James and Scott, are
// also first names.
constexpr const char *kLastNames[] = {
    "Smith",      "Johnson",  "Williams",     "Brown",    "Jones",     "Garcia",    "Miller",    "Davis",
    "Rodriguez",  "Martinez", "Hernandez",    "Lopez",    "Gonzalez",  "Wilson",    "Anderson",  "Thomas",
    "Taylor",     "Moore",    "Jackson",      "Martin",   "Lee",       "Perez",     "Thompson",  "White",
    "Harris",     "Sanchez",  "Clark",        "Ramirez",  "Lewis",     "Robinson",  "Walker",    "Young",
    "Allen",      "King",     "Wright",       "Scott",    "Torres",    "Nguyen",    "Hill",      "Flores",
    "Green",      "Adams",    "Nelson",       "Baker",    "Hall",      "Rivera",    "Campbell",  "Mitchell",
    "Carter",     "Roberts",  "Gomez",        "Phillips", "Evans",     "Turner",    "Diaz",      "Parker",
    "Cruz",       "Edwards",  "Collins",      "Reyes",    "Stewart",   "Morris",    "Morales",   "Murphy",
    "Cook",       "Rogers",   "Gutierrez",    "Ortiz",    "Morgan",    "Cooper",    "Peterson",  "Bailey",
    "Reed",       "Kelly",    "Howard",       "Ramos",    "Kim",       "Cox",       "Ward",      "Richardson",
    "Watson",     "Brooks",   "Chavez",       "Wood",     "James",     "Bennett",   "Gray",      "Mendoza",
    "Ruiz",       "Hughes",   "Price",        "Alvarez",  "Castillo",  "Sanders",   "Patel",     "Myers",
    "Long",       "Ross",     "Foster",       "Jimenez",  "Powell",    "Jenkins",   "Perry",     "Russell",
    "Sullivan",   "Bell",     "Coleman",      "Butler",   "Henderson", "Barnes",    "Gonzales",  "Fisher",
    "Vasquez",    "Simmons",  "Romero",       "Jordan",   "Patterson", "Alexander", "Hamilton",  "Graham",
    "Reynolds",   "Griffin",  "Wallace",      "Moreno",   "West",      "Cole",      "Hayes",     "Bryant",
    "Herrera",    "Gibson",   "Ellis",        "Tran",     "Medina",    "Aguilar",   "Stevens",   "Murray",
    "Ford",       "Castro",   "Marshall",     "Owens",    "Harrison",  "Fernandez", "McDonald",  "Woods",
    "Washington", "Kennedy",  "Wells",        "Vargas",   "Henry",     "Chen",      "Freeman",   "Webb",
    "Tucker",     "Guzman",   "Burns",        "Crawford", "Olson",     "Simpson",   "Porter",    "Hunter",
    "Gordon",     "Mendez",   "Silva",        "Shaw",     "Snyder",    "Mason",     "Dixon",     "Muñoz",
    "Hunt",       "Hicks",    "Holmes",       "Palmer",   "Wagner",    "Black",     "Robertson", "Boyd",
    "Rose",       "Stone",    "Salazar",      "Fox",      "Warren",    "Mills",     "Meyer",     "Rice",
    "O'Brien",    "O'Connor", "Van der Berg", "St. John", "Okafor",    "Adeyemi",   "Kowalski",  "Nakamura",
};

// Street names only; a house number has to come from whoever builds the address line.
constexpr const char *kStreets[] = {
    "Main St",     "Oak Ave",        "Maple Dr",     "Cedar Ln",     "Elm St",     "Pine St",
    "Church St",   "Washington Ave", "Lake Rd",      "Hillcrest Dr", "Park Ave",   "Walnut St",
    "Sunset Blvd", "Chestnut St",    "Meadow Ln",    "River Rd",     "Spring St",  "Highland Ave",
    "Willow Way",  "Franklin St",    "Jefferson St", "Lincoln Ave",  "Grace Ct",   "Bethel Rd",
    "Orchard Ln",  "Valley View Dr", "Prairie St",   "Mill Rd",      "Forest Ave", "Cherry Ln",
};

// Each row keeps a city together with its own state, zip prefix and area code, so one index gives
// an address and a phone number that agree; mixing fields from different rows would break that.
// Prefixes may repeat, as 605 does for Naperville and Aurora, so they don't identify a row.
constexpr Place kPlaces[] = {
    {"Springfield", "IL", "627", "217"}, {"Naperville", "IL", "605", "630"}, {"Joliet", "IL", "604", "815"},
    {"Aurora", "IL", "605", "630"},      {"Evanston", "IL", "602", "847"},   {"Oak Park", "IL", "603", "708"},
    {"Wheaton", "IL", "601", "630"},     {"Elgin", "IL", "601", "847"},      {"Gary", "IN", "464", "219"},
    {"Hammond", "IN", "463", "219"},     {"Kenosha", "WI", "531", "262"},    {"Chicago", "IL", "606", "312"},
};

// Two names hold an apostrophe, which a bound parameter takes as it is but SQL text built by hand
// would have to double.
constexpr const char *kGroups[] = {
    "Choir", "Youth Group", "Men's Fellowship", "Women's Ministry", "Seniors", "Ushers", "Sunday School",
};

// Free text: nothing in a row ties a note to a fund, a category or a date.
constexpr const char *kDonationNotes[] = {
    "Pledge payment", "In memory of Grandma Rose",   "Thank offering",       "For the roof repair",
    "Year-end gift",  "In honor of our anniversary", "Mission trip support", "Flowers for the altar",
};

// Each share column adds up to 1000. The donation shares give running totals of 720, 820, 900,
// 940, 970 and 1000, so a number from 0 to 999 belongs to one fund: 850 is past 820 but below 900
// and means the Missions Fund. When one share changes, another must change to keep the sum. The
// closed campaign has 0 in both columns and so owns no part of the range.
constexpr FundInfo kFunds[] = {
    {"General", "Day-to-day ministry and operations", "Tithes & Offerings Income", true, 720, 700, ""},
    {"Building Fund", "Building maintenance and the new roof", "Building Fund Income", true, 100, 120,
     "Building"},
    {"Missions Fund", "Local and foreign missions", "Missions Income", true, 80, 70, "Missions"},
    {"Benevolence Fund", "Help for families in need", "Benevolence Income", true, 40, 50, "Benevolence"},
    {"Youth Ministry", "Youth group, camps and retreats", "Youth Income", true, 30, 30, "Offering"},
    {"Music Ministry", "Choir robes, instruments and sheet music", "Music Income", true, 30, 30, "Offering"},
    {"Capital Campaign 2015", "Parking lot expansion (closed)", "Capital Campaign Income", false, 0, 0, ""},
};

// Building, Missions, Benevolence and Offering also stand in the category column of kFunds, as
// plain strings that the compiler doesn't compare, so a rename has to be made in both tables.
// Pledge 2015 is inactive and no fund points to it.
constexpr CategoryInfo kDonationCategories[] = {
    {"Tithe", "Regular tithes", true},
    {"Offering", "General offerings", true},
    {"Building", "Gifts for the building", true},
    {"Missions", "Gifts for missions", true},
    {"Benevolence", "Gifts for families in need", true},
    {"Special Offering", "Collective special offerings", true},
    {"Memorial", "Gifts in memory of a loved one", true},
    {"Pledge 2015", "Capital campaign pledges (closed)", false},
};

// The shares add up to 1000 over the rows, so of 50,000 expenses the 30 of Insurance stands for
// about 1,500. The lower amount comes first. Each row needs three payees: a fourth would not
// compile, while a missing one would leave a null pointer in the array.
constexpr ExpenseKind kExpenseKinds[] = {
    {"Utilities", 120.0, 950.0, 180, {"Commonwealth Edison", "Nicor Gas", "City Water Department"}},
    {"Salaries", 1500.0, 4200.0, 120, {"Pastor's Salary", "Church Secretary", "Music Director"}},
    {"Maintenance", 40.0, 2500.0, 150, {"Ace Hardware", "Johnson Plumbing", "Greenway Lawn Care"}},
    {"Office Supplies", 15.0, 300.0, 160, {"Staples", "Office Depot", "Amazon"}},
    {"Missions Support", 100.0, 1500.0, 80, {"World Relief", "Local Food Pantry", "Mission Partners Intl"}},
    {"Benevolence", 25.0, 600.0, 80, {"Family assistance", "Grocery cards", "Rent assistance"}},
    {"Worship Supplies", 20.0, 400.0, 120, {"Communion Supplies Co", "Florist", "Candle Shop"}},
    {"Insurance", 300.0, 2200.0, 30, {"Church Mutual", "Brotherhood Mutual", "State Farm"}},
    {"Youth Ministry", 30.0, 800.0, 80, {"Camp Wildwood", "Pizza Palace", "Bus Rental"}},
};

// Kept apart from kExpenseKinds, since this closed category has no share, amount range or payees,
// and ExpenseKind has no active flag to mark it with.
constexpr CategoryInfo kInactiveExpenseCategories[] = {
    {"Parking Lot Project", "Capital campaign construction (closed)", false},
};

} // namespace

// The span takes its length from the array type, so a new row needs no change here. The storage is
// static, which keeps the span valid until the program ends.
std::span<const char *const> firstNames()
{
    return kFirstNames;
}
std::span<const char *const> lastNames()
{
    return kLastNames;
}
std::span<const char *const> streets()
{
    return kStreets;
}
std::span<const Place> places()
{
    return kPlaces;
}
std::span<const char *const> groups()
{
    return kGroups;
}
std::span<const char *const> donationNotes()
{
    return kDonationNotes;
}
// The closed fund is in the span too, so a caller that wants open funds only has to test active.
std::span<const FundInfo> funds()
{
    return kFunds;
}
std::span<const CategoryInfo> donationCategories()
{
    return kDonationCategories;
}
std::span<const ExpenseKind> expenseKinds()
{
    return kExpenseKinds;
}
std::span<const CategoryInfo> inactiveExpenseCategories()
{
    return kInactiveExpenseCategories;
}

} // namespace qf::bench::vocabulary
