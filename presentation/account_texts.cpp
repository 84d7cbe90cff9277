/*
 * Turns the figures of an account and of a season's oil into the Italian cells, lines and messages
 * that users read. Amounts arrive as whole numbers of a fixed scale (cents, thousandths,
 * millionths, hundredths of a litre), and small helpers set the mark and the unit, so the scale
 * passed must match the field. An account or a reconciliation that stopped is explained by its
 * stop message, which picks the sentence by field and then by fault. Functions keep no state
 * between calls, and several return an empty text to mean that there is nothing to say.
 */
#include "account_texts.hpp"

#include "form_layout.hpp"
#include "italian_number.hpp"
#include "messages.hpp"
#include "reading_order.hpp"
#include "split_texts.hpp"
#include "vultero/number_text.hpp"

namespace vultero::presentation {
namespace {

std::string euro(std::int64_t cents) { return italian_cents(cents) + " €"; }

// A whole number of `per` parts as typed: no grouping, a comma, no zeros
// after the last digit ("45,5", "1000").
std::string parts_text(std::int64_t value, std::int64_t per) {
    // The sign is taken off first, so quotient and remainder are both non-negative: -500 of 1000
    // parts gives "-0,5", where the quotient alone would lose the minus.
    const bool negative = value < 0;
    const std::int64_t magnitude = negative ? -value : value;
    std::string text = std::to_string(magnitude / per);
    // Adding `per` before dropping the first digit keeps the leading zeros: 45050 of 1000 leaves
    // 50, 1050 becomes "050", and the text ends as "45,05". This needs `per` to be a power of ten.
    std::string decimals = std::to_string(per + magnitude % per).substr(1);
    while (!decimals.empty() && decimals.back() == '0') decimals.pop_back();
    if (!decimals.empty()) text += "," + decimals;
    return negative ? "-" + text : text;
}

// `row` counts from zero and is shown from one. A row past the table, or one without a name, is
// given by its number alone.
std::string row_named(std::span<const UserRow> users, std::size_t row) {
    const std::string name = row < users.size() ? users[row].name : std::string();
    return "Riga " + std::to_string(row + 1) + (name.empty() ? "" : " («" + quoted(name) + "»)");
}

// Predicates without a subject: account_stop_message puts the field, item or row before them, so
// each must read on from a singular noun.
std::string_view fault_words(AccountFault fault) {
    switch (fault) {
    case AccountFault::Missing: return "manca";
    case AccountFault::NotANumber: return "non è un numero";
    case AccountFault::BelowZero: return "è sotto zero";
    case AccountFault::PastAHundred: return "è oltre 100";
    case AccountFault::CellsNotRead: return "ha celle incollate non lette";
    case AccountFault::ReadingOfDetached: return "ha una lettura, ma l'utente è distaccato";
    case AccountFault::NoWeights: return "non ha a chi essere ripartita";
    case AccountFault::TooLarge: return "è troppo grande";
    }
    return {};
}

}  // namespace

// The names also end the sentence "nessun utente ha ..." in account_stop_message, so a new wording
// has to fit there as well as in a list.
std::string_view criterion_name(Criterion criterion) {
    switch (criterion) {
    case Criterion::HeatingMillesimi: return "millesimi di riscaldamento";
    case Criterion::PropertyMillesimi: return "millesimi di proprietà";
    case Criterion::EqualParts: return "parti uguali";
    case Criterion::WithHeatingConsumption: return "con i consumi di riscaldamento";
    }
    return {};
}

// Both figures share one scale and the fraction is not reduced: 400000 and 1000000 thousandths
// give "400/1000".
std::string thousandths_fraction(std::int64_t part, std::int64_t whole) {
    return parts_text(part, 1000) + "/" + parts_text(whole, 1000);
}

// For figures held in millionths: 20000000 and 60000000 give "20/60".
std::string millionths_fraction(std::int64_t part, std::int64_t whole) {
    return parts_text(part, 1'000'000) + "/" + parts_text(whole, 1'000'000);
}

std::string account_cell(const UserRow& user, const std::optional<AccountRow>& row, SplitColumn column) {
    if (column == SplitColumn::Detached) return user.detached ? "sì" : "";
    // Typed columns are answered before `row` is looked at, so what the user wrote still shows
    // when the account has no result for that row; worked-out columns are then blank.
    if (typed(column)) return user.text(column);
    if (!row) return {};
    switch (column) {
    case SplitColumn::HeatingCost: return cents_text(row->heating_by_reading);
    case SplitColumn::HotWaterCost: return cents_text(row->hot_water_by_reading);
    case SplitColumn::FixedShare: return cents_text(row->fixed_share());
    case SplitColumn::OtherCosts: return cents_text(row->other_costs());
    case SplitColumn::Total: return cents_text(row->total);
    // A row without a balance leaves its cell blank, which differs from a balance of zero.
    case SplitColumn::Balance: return row->balance ? cents_text(*row->balance) : std::string();
    default: return {};
    }
}

std::string account_total(const Account& account, std::span<const UserRow> users, SplitColumn column) {
    if (column == SplitColumn::Name) return std::string(totals_label);
    if (column == SplitColumn::Detached) return {};
    // Sums held in millionths, so 12340000 is shown as "12.34".
    const auto readings = [](std::int64_t millionths) {
        return format_fixed(static_cast<double>(millionths) / 1e6, 2);
    };
    const auto thousandths = [](std::int64_t value) {
        return format_fixed(static_cast<double>(value) / 1000, 3);
    };
    // The sums of readings and millesimi come ready from the account and are returned before the
    // billed check, so they show even when no spending has been shared out.
    switch (column) {
    case SplitColumn::HeatingMwh: return readings(account.heating.readings);
    case SplitColumn::HotWaterM3: return readings(account.hot_water.readings);
    case SplitColumn::Millesimi: return thousandths(account.millesimi);
    case SplitColumn::PropertyMillesimi: return thousandths(account.property_millesimi);
    default: break;
    }
    if (!account.billed()) return {};
    // Money is added as whole cents and turned into text once at the end, so the total is exactly
    // the sum of the users' cents.
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < account.rows.size(); ++i) {
        const auto& row = account.rows[i];
        // Users without a result add nothing, and a missing advance or balance counts as zero.
        if (!row) continue;
        switch (column) {
        case SplitColumn::Advances: sum += row->advances.value_or(0); break;
        case SplitColumn::HeatingCost: sum += row->heating_by_reading; break;
        case SplitColumn::HotWaterCost: sum += row->hot_water_by_reading; break;
        case SplitColumn::FixedShare: sum += row->fixed_share(); break;
        case SplitColumn::OtherCosts: sum += row->other_costs(); break;
        case SplitColumn::Total: sum += row->total; break;
        case SplitColumn::Balance: sum += row->balance.value_or(0); break;
        // A column listed in neither switch would end as the text of a zero sum, so a new
        // worked-out column needs its case here as well as in account_cell.
        default: break;
        }
    }
    (void)users;
    return cents_text(sum);
}

std::string account_stop_message(const AccountStop& stop, std::span<const UserRow> users,
                                 const AccountSettings& settings) {
    const std::string words(fault_words(stop.fault));
    switch (stop.field) {
    case AccountField::FixedHeatingPercent:
    case AccountField::FixedHotWaterPercent: {
        const std::string field = stop.field == AccountField::FixedHeatingPercent
                                      ? std::string(fixed_heating_percent_label)
                                      : std::string(fixed_hot_water_percent_label);
        return "«" + field + "» " + words + ": scrivere una percentuale da 0 a 100, ad esempio 30.";
    }
    case AccountField::ItemName:
        return std::string(other_costs_title) + ", riga " + std::to_string(stop.item.value_or(0) + 1) +
               ": manca il nome della voce.";
    case AccountField::ItemAmount: {
        // Item 0 is the boiler's maintenance and item n is settings.items[n - 1]. The row shown
        // counts the maintenance as the first, so the first typed item, item 1, is "riga 2".
        const std::size_t at = stop.item.value_or(0);
        if (at == 0) {
            // Having nobody to share the cost is a matter of the criterion, so the message names
            // that; any other fault lies in the amount, which is corrected in the main window.
            if (stop.fault == AccountFault::NoWeights)
                return "La manutenzione della caldaia non ha a chi essere ripartita: nessun utente ha " +
                       std::string(criterion_name(settings.maintenance)) + ".";
            return "La manutenzione della caldaia " + words + ": correggere «" +
                   caption_name(InputField::BoilerMaintenance) + "» nella finestra principale.";
        }
        const std::string name = at - 1 < settings.items.size() ? settings.items[at - 1].name : std::string();
        const std::string item = std::string(other_costs_title) + ", riga " + std::to_string(at + 1) +
                                 (name.empty() ? "" : " («" + quoted(name) + "»)");
        if (stop.fault == AccountFault::NoWeights)
            return item + ": nessun utente ha un peso per il criterio «" +
                   std::string(criterion_name(settings.items[at - 1].criterion)) + "».";
        return item + ": l'importo " + words + ".";
    }
    case AccountField::UserFigure: {
        const std::string row = row_named(users, stop.row.value_or(0));
        // With no column the fault concerns the whole row, as with pasted cells that were not
        // read, so the advice is to paste or correct the row.
        if (!stop.column) return row + " " + words + ": incollarla di nuovo o correggerla.";
        // The heading depends on the unit of the heating readings, so the message names the column
        // as the table heads it.
        const std::string column(account_header(*stop.column, settings.heating_unit == ReadingUnit::Units));
        // A missing reading gets its own sentence because there are two ways out: write one, even
        // estimated, or mark the user as detached.
        if (stop.fault == AccountFault::Missing &&
            (*stop.column == SplitColumn::HeatingMwh || *stop.column == SplitColumn::HotWaterM3))
            return row + ": manca la lettura «" + column +
                   "». Scriverla, anche stimata, o segnare l'utente come distaccato.";
        return row + ": «" + column + "» " + words + ".";
    }
    case AccountField::RealCost:
        return "Il gasolio della stagione non torna: correggere le giacenze e le consegne, o ripartire la "
               "spesa "
               "stimata dal calcolo.";
    case AccountField::Pool:
        // Here `stop.column` only tells the two pools apart: hot water when it is HotWaterM3,
        // heating otherwise.
        if (stop.fault == AccountFault::NoWeights)
            return std::string(stop.column == SplitColumn::HotWaterM3 ? "Le letture dell'acqua calda"
                                                                      : "Le letture del riscaldamento") +
                   " sommano a zero: la quota a consumo non ha a chi essere ripartita.";
        return "La spesa del gasolio è troppo grande per essere ripartita al centesimo.";
    }
    return {};
}

// The percentage is held in millionths of a point, so 30000000 is written "30". The amounts are
// read from the account, not worked out again, so the line agrees with what was charged.
std::string heating_rule_line(const Account& account) {
    return "Quota fissa riscaldamento " + parts_text(account.fixed_heating_millionths, 1'000'000) + " % di " +
           euro(account.heating.whole) + " = " + euro(account.heating.fixed) +
           ", per millesimi di riscaldamento; quota a consumo " + euro(account.heating.by_readings) +
           " in proporzione alle letture";
}

// Same form and scale as heating_rule_line: the fixed part goes by heating millesimi here too, and
// only the rest follows the cubic metres.
std::string hot_water_rule_line(const Account& account) {
    return "Quota fissa acqua calda " + parts_text(account.fixed_hot_water_millionths, 1'000'000) + " % di " +
           euro(account.hot_water.whole) + " = " + euro(account.hot_water.fixed) +
           ", per millesimi di riscaldamento; quota a consumo " + euro(account.hot_water.by_readings) +
           " in proporzione ai mc";
}

std::string season_line(const Account& account) {
    if (!account.billed()) return {};
    std::string line;
    const auto part = [&](std::string_view label, std::int64_t cents) {
        // The separator goes before each part except the first, which finds `line` still empty.
        line += (line.empty() ? "" : "; ") + std::string(label) + ": " + euro(cents);
    };
    part(heating_pool_label, account.heating.whole);
    part(hot_water_pool_label, account.hot_water.whole);
    // The account's items begin with the maintenance, named by a fixed label; the others carry
    // their own names.
    for (std::size_t i = 0; i < account.items.size(); ++i)
        part(i == 0 ? std::string(maintenance_item) : account.items[i].name, account.items[i].amount);
    part(season_spending_label, account.spending);
    return line;
}

// The account decides whether the share is above half. The empty text is what account_warnings
// tests to leave the warning out.
std::string over_half_warning(const Account& account) {
    if (!account.over_half()) return {};
    return "La quota fissa del riscaldamento è del " +
           parts_text(account.fixed_heating_millionths, 1'000'000) +
           " %: meno della metà del riscaldamento è addebitata in base alle letture, contro quanto chiedono "
           "le norme sulla contabilizzazione del calore.";
}

namespace {

// Hundredths of a litre have two decimals just as cents do, so the cents' formatter serves:
// 1430000 gives "14.300,00 litri".
std::string litres(std::int64_t hundredths) { return italian_cents(hundredths) + " litri"; }
// The price is held in ten-thousandths of a euro: 13757 gives "1,3757 €/l".
std::string price_per_litre(std::int64_t units) {
    return italian_fixed(static_cast<double>(units) / 1e4, 4) + " €/l";
}

}  // namespace

std::string real_cost_line(const FuelSeason& season) {
    return "Spesa effettiva del gasolio: " + litres(season.burnt) + " × " + price_per_litre(season.price) +
           " = " + euro(season.cost);
}

// The lines follow the working: litres burnt, price, cost, then the comparison with the
// calculation. The last two steps appear only when their figures exist.
std::vector<std::string> fuel_lines(const FuelSeason& season, double typed_efficiency) {
    std::vector<std::string> lines;
    lines.push_back("Litri bruciati: " + litres(season.start) + " all'inizio + " + litres(season.delivered) +
                    " consegnati − " + litres(season.end) + " alla fine = " + litres(season.burnt));
    // Without deliveries there is no purchase to average, so the line says that the price comes
    // from the calculation instead of showing a division by zero litres.
    if (season.price_from_calculation)
        lines.push_back("Nessuna consegna nella stagione: il prezzo è quello del calcolo, " +
                        price_per_litre(season.price));
    else
        lines.push_back("Prezzo medio: " + euro(season.bought) + " ÷ " + litres(season.delivered) + " = " +
                        price_per_litre(season.price));
    lines.push_back(real_cost_line(season));
    if (season.difference_percent) {
        // A plus is written for zero and above, so that a season that burnt more than estimated
        // stands out from one that burnt less.
        const double percent = *season.difference_percent;
        lines.push_back("Il calcolo stima " + italian_fixed(season.estimated_litres, 2) +
                        " litri; bruciati " + litres(season.burnt) + " (" + (percent >= 0 ? "+" : "") +
                        italian_fixed(percent, 1) + " %)");
        // Nested on purpose in effect: the efficiency is shown only after a comparison line,
        // beside the typed one it is to be read against.
        if (season.effective_efficiency)
            lines.push_back("Rendimento effettivo circa " + italian_fixed(*season.effective_efficiency, 2) +
                            " contro " + italian_number(format_fixed(typed_efficiency, 2)));
    }
    if (season.end > 0)
        lines.push_back("La giacenza di fine stagione (" + litres(season.end) +
                        ") non è addebitata in questa stagione.");
    return lines;
}

std::string fuel_stop_message(const FuelStop& stop) {
    // Deliveries count from zero and are shown from one: index 1 gives "Consegna 2: ". For the
    // other figures the prefix is empty.
    const std::string delivery =
        stop.delivery ? "Consegna " + std::to_string(*stop.delivery + 1) + ": " : std::string();
    const auto what = [&]() -> std::string {
        switch (stop.field) {
        case FuelField::StockStart: return "la giacenza all'inizio";
        case FuelField::StockEnd: return "la giacenza alla fine";
        case FuelField::DeliveryLitres: return "i litri";
        case FuelField::DeliveryAmount: return "l'importo";
        // The burnt litres need no noun, since the message for none burnt is a full sentence that
        // does not use `what`.
        case FuelField::Burnt: return {};
        }
        return {};
    }();
    switch (stop.fault) {
    case FuelFault::NoneBurnt: return "Con queste giacenze e consegne non risulta bruciato alcun litro.";
    case FuelFault::EndPastAvailable:
        return "La giacenza alla fine supera quella all'inizio più i litri consegnati.";
    // The capital depends on the prefix: the verb opens the sentence for a stock and follows the
    // colon for a delivery.
    case FuelFault::Missing: return delivery + (delivery.empty() ? "Manca " : "manca ") + what + ".";
    case FuelFault::NotANumber: return delivery + what + " non è un numero.";
    case FuelFault::BelowZero: return delivery + what + " è sotto zero.";
    case FuelFault::TooLarge: return delivery + what + " è troppo grande.";
    }
    return {};
}

std::vector<std::string> account_warnings(const Account& account, const AccountSettings& settings) {
    std::vector<std::string> warnings;
    if (std::string half = over_half_warning(account); !half.empty()) warnings.push_back(std::move(half));
    // To the thousandth, as the split's millesimi are checked.
    constexpr std::int64_t whole = 1'000'000;
    // Sums are in thousandths of a millesimo, compared exactly as integers: 998500 is reported as
    // 998.5, off by -1.5. A sum of zero gives no warning.
    const auto off = [&](std::int64_t sum, bool property) {
        if (sum == whole || sum == 0) return;
        warnings.push_back(millesimi_off_message(static_cast<double>(sum) / 1000,
                                                 static_cast<double>(sum - whole) / 1000, property));
    };
    off(account.millesimi, false);
    // Property millesimi matter only when the settings use them, so otherwise a sum that misses
    // the whole goes unmentioned.
    if (uses_property_millesimi(settings)) off(account.property_millesimi, true);
    return warnings;
}

std::string estimated_readings_line(std::span<const UserRow> users) {
    std::string names;
    std::size_t count = 0;
    for (std::size_t i = 0; i < users.size(); ++i) {
        // One estimated reading is enough, and a user with both is named once, so `count` is of
        // users, not readings; it chooses between singular and plural below.
        if (!users[i].heating_estimated && !users[i].hot_water_estimated) continue;
        ++count;
        names += (names.empty() ? "" : ", ") + std::string("«") + quoted(user_name(users[i], i)) + "»";
    }
    if (count == 0) return {};
    return std::string(count == 1 ? "Lettura stimata: " : "Letture stimate: ") + names + ".";
}

}  // namespace vultero::presentation
