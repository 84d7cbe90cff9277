/*
 * Holds the form as data: one constexpr table of controls and one of separator lines, with lookups
 * over them. A row gives a control's kind, identity, place and text; inputs and results are
 * identified by enum values, while the button, captions and headings use strings. A caption points
 * to the box it describes through its buddy, and that link, not its position, is what caption_of
 * follows. Units sit in the row of the box itself, where unit_of finds them. The tables are never
 * modified, so the functions can be called in any order.
 */
#include "form_layout.hpp"

#include <array>
#include <type_traits>

namespace vultero::presentation {
namespace {

using enum Kind;
using F = InputField;
using B = ResultBox;
// One-letter names keep each control on a single row of the table. All inputs and results are
// right-aligned, as is one caption, Label5.
constexpr Align R = Align::Right;
// Only result rows name a background. White marks six of the thirteen, among them the cost per
// MWh, the cost of hot water and the total energy.
constexpr Background W = Background::White;
// The other seven results take this one: the user's three costs, the heating cost per MWh, the
// total oil, the oil with maintenance, and the district heating cost.
constexpr Background T = Background::TitleBarText;

// clang-format off
constexpr std::array control_table{
    // Inputs and the button.
    ControlSpec{Button,  "Command1",              240,   240,  1215, 495,  "Calcola", Align::Left, {}, {}, 6},
    ControlSpec{Input,   F::HotWaterVolume,       6600,  120,  855,  375,  "459", R, {}, {}, 1, "mc"},
    ControlSpec{Input,   F::HotWaterEfficiency,   10200, 120,  855,  375,  "0.6", R, {}, {}, 5},
    ControlSpec{Input,   F::HeatingEfficiency,    3960,  720,  855,  375,  "0.6", R, {}, {}, 4},
    ControlSpec{Input,   F::InletTemperature,     6600,  720,  855,  375,  "10", R, {}, {}, 2},
    ControlSpec{Input,   F::OutletTemperature,    10200, 720,  855,  375,  "50", R, {}, {}, 3},
    ControlSpec{Input,   F::HeatingEnergy,        3960,  1560, 855,  375,  "65", R, {}, {}, 9, "MWh"},
    ControlSpec{Input,   F::OilHeatingValue,      6600,  1560, 855,  375,  "8500", R, {}, {}, 7},
    ControlSpec{Input,   F::OilPrice,             10200, 1560, 855,  375,  "1.320", R, {}, {}, 10, "€/litro"},
    ControlSpec{Input,   F::DistrictHeatingPrice, 2640,  2160, 1095, 375,  "113", R, {}, {}, 8, "€/MWh"},
    ControlSpec{Input,   F::BoilerMaintenance,    6480,  2160, 975,  375,  "2704", R, {}, {}, 11, "€"},
    ControlSpec{Input,   F::UserHeatingEnergy,    2640,  5040, 975,  375,  "2.72", R, {}, {}, 12, "MWh"},
    ControlSpec{Input,   F::UserHotWaterVolume,   6480,  5040, 975,  375,  "24.3", R, {}, {}, 13, "mc"},

    // Result boxes, empty until a calculation writes them.
    ControlSpec{Result,  B::CostPerMwh,           2640,  3000, 975,  375,  {}, R, W, {}, 0, "€/MWh"},
    ControlSpec{Result,  B::HotWaterCostPerM3,    6480,  3000, 975,  375,  {}, R, W, {}, 0, "€/mc"},
    ControlSpec{Result,  B::HotWaterEnergy,       10080, 3000, 975,  375,  {}, R, W, {}, 0, "MWh"},
    ControlSpec{Result,  B::HeatingOil,           2640,  3600, 975,  375,  {}, R, W, {}, 0, "litri"},
    ControlSpec{Result,  B::HotWaterOil,          6480,  3600, 975,  375,  {}, R, W, {}, 0, "litri"},
    ControlSpec{Result,  B::OilAndMaintenance,    10080, 3600, 975,  375,  {}, R, T, {}, 0, "€"},
    ControlSpec{Result,  B::HeatingCostPerMwh,    2640,  4200, 975,  375,  {}, R, T, {}, 0, "€/MWh"},
    ControlSpec{Result,  B::TotalEnergy,          6480,  4200, 975,  375,  {}, R, W, {}, 0, "MWh"},
    ControlSpec{Result,  B::TotalOil,             10080, 4200, 975,  375,  {}, R, T, {}, 0, "litri"},
    ControlSpec{Result,  B::UserHeatingCost,      2640,  5760, 975,  375,  {}, R, T, {}, 0, "€"},
    ControlSpec{Result,  B::UserHotWaterCost,     6480,  5760, 975,  375,  {}, R, T, {}, 0, "€"},
    ControlSpec{Result,  B::UserTotalCost,        10200, 5760, 975,  375,  {}, R, T, {}, 0, "€"},
    ControlSpec{Result,  B::DistrictHeatingCost,  10200, 6600, 975,  375,  {}, R, T, {}, 0, "€"},

    // Captions, headings and notes. The texts are shown exactly as written,
    // double blanks included.
    ControlSpec{Caption, "Label12",               7560,  120,  2535, 495,  "Rendimento caldaia per riscaldamento acqua calda", {}, {}, F::HotWaterEfficiency},
    ControlSpec{Caption, "Label5",                4920,  240,  1455, 255,  "Acqua calda mc", R, {}, F::HotWaterVolume},
    ControlSpec{Caption, "Label11",               1680,  720,  2295, 495,  "Rendimento caldaia per il riscaldamento", {}, {}, F::HeatingEfficiency},
    ControlSpec{Caption, "Label7",                5040,  720,  1335, 615,  "Temperatura ingresso acqua calda °C", {}, {}, F::InletTemperature},
    ControlSpec{Caption, "Label9",                8040,  720,  1815, 495,  "Temperatura uscita acqua calda °C", {}, {}, F::OutletTemperature},
    ControlSpec{Caption, "Label63",               2400,  1440, 1215, 615,  "MWh riscaldamento utilizzati", {}, {}, F::HeatingEnergy},
    ControlSpec{Caption, "Label42",               8280,  1560, 1335, 495,  "Costo Gasollio Euro al Litro", {}, {}, F::OilPrice},
    ControlSpec{Caption, "Label34",               5040,  1680, 1575, 255,  "Kcal/litro gasolio", {}, {}, F::OilHeatingValue},
    ControlSpec{Caption, "Label4",                240,   2160, 2175, 375,  "Costo di un MWh con il teleriscaldamento", {}, {}, F::DistrictHeatingPrice},
    ControlSpec{Caption, "Label10",               4200,  2280, 1935, 255,  "Manutenzione caldaia", {}, {}, F::BoilerMaintenance},
    ControlSpec{Heading, "Label23",               240,   2640, 3735, 255,  "Risultati in base alla produzione di energia"},
    ControlSpec{Caption, "Label61",               1320,  2880, 1095, 615,  "Costo euro/ MWh acqua calda e risc.", {}, {}, B::CostPerMwh},
    ControlSpec{Caption, "Label51",               8760,  2880, 1095, 615,  "MWh acqua calda utilizzati", {}, {}, B::HotWaterEnergy},
    ControlSpec{Caption, "Label14",               4800,  3000, 1095, 495,  "Costo acqua calda al mc", {}, {}, B::HotWaterCostPerM3},
    ControlSpec{Caption, "Label25",               4800,  3600, 1455, 495,  "litri gasolio cons. per acqua calda", {}, {}, B::HotWaterOil},
    ControlSpec{Caption, "Label16",               8040,  3600, 1935, 375,  "Spesa Gasolio  +  Manut. Caldaia", {}, {}, B::OilAndMaintenance},
    ControlSpec{Caption, "Label30",               1080,  3720, 1455, 495,  "litri gasolio cons. per risc.", {}, {}, B::HeatingOil},
    ControlSpec{Caption, "Label52",               4680,  4200, 1695, 495,  "MWh totali utilizzati acqua calda + risc.", {}, {}, B::TotalEnergy},
    ControlSpec{Caption, "Label13",               360,   4320, 2055, 255,  "Costo euro/MWh risc.", {}, {}, B::HeatingCostPerMwh},
    ControlSpec{Caption, "Label2",                7680,  4320, 2175, 255,  "Gasolio  consumato litri:", {}, {}, B::TotalOil},
    ControlSpec{Caption, "Label18",               960,   5160, 1575, 255,  "MWh risc. utente", {}, {}, F::UserHeatingEnergy},
    ControlSpec{Caption, "Label19",               4200,  5160, 2175, 255,  "mc acqua calda utente", {}, {}, F::UserHotWaterVolume},
    ControlSpec{Heading, "Label32",               360,   5520, 1455, 255,  "Risultati utente"},
    ControlSpec{Caption, "Label22",               1440,  5760, 1095, 255,  "costo risc.", {}, {}, B::UserHeatingCost},
    ControlSpec{Caption, "Label24",               4200,  5760, 2055, 255,  "costo acqua calda", {}, {}, B::UserHotWaterCost},
    ControlSpec{Caption, "Label29",               7680,  5760, 2295, 255,  "Totale risc. + acqua calda", {}, {}, B::UserTotalCost},
    ControlSpec{Caption, "Label54",               3840,  6360, 1455, 1095, "Rendimento caldaia per riscaldamento: 0.86 , caso peggiore 0.6"},
    ControlSpec{Caption, "Label48",               120,   6480, 1695, 735,  "Teleriscaldamento:  104 euro/MWh nel 2011; 113 nel 2012"},
    ControlSpec{Caption, "Label55",               2040,  6480, 1575, 855,  "Rendimento cadaia-boiler per riscaldamento acqua calda: 0.6"},
    ControlSpec{Caption, "Label3",                7320,  6600, 2655, 375,  "Quanto si sarebbe speso  con il teleriscaldamento ?", {}, {}, B::DistrictHeatingCost},
    ControlSpec{Caption, "Label33",               120,   7560, 5055, 255,  "Kcal/litro di gasolio: da 8000 Kcal/litro a 8500 Kcal/litro "},
    ControlSpec{Caption, "Label36",               5280,  7560, 1815, 255,  "1MWh=860000 kcal"},
};

// Red, drawn from the first point to the second.
constexpr std::array line_table{
    LineSpec{"Line2", 7200, 4800, 4440, 4800},  // plant results | the single user
    LineSpec{"Line1", 7200, 6240, 4440, 6240},  // the single user | notes
};
// clang-format on

}  // namespace

// The span views an array with static storage, so it stays valid for the whole run and callers
// need not copy the rows. They come in the order written above: button and inputs, results, then
// captions, headings and notes.
std::span<const ControlSpec> controls() { return control_table; }
// Both lines are horizontal and lie in gaps between rows, so moving rows may mean moving them too.
// Line2 at 4800 falls between the plant results, whose lowest edge is Label52's 4200 + 495 = 4695,
// and the user's inputs from 5040. Line1 at 6240 falls between the user's results, ending at 5760
// + 375 = 6135, and the notes from 6360.
std::span<const LineSpec> lines() { return line_table; }

// An identity held as a string is its own name, such as "Label5"; an enum value is named by
// vultero::name. That call must stay qualified, because a bare name would find this member
// function instead.
std::string_view ControlId::name() const {
    // The return type is spelled out because std::visit needs the same one from every alternative.
    return std::visit(
        [](auto id) -> std::string_view {
            // Taking id by value makes decltype(id) the plain type; with a const reference this
            // comparison would never match. The view returned refers to the original characters,
            // not to the parameter, so it outlives the lambda.
            if constexpr (std::is_same_v<decltype(id), std::string_view>) return id;
            else return vultero::name(id);
        },
        id_);
}

// Searches the given table from the top and stops at the first row with this identity, so
// identities should not repeat. With the form's own table, F::HotWaterVolume gives "mc". A control
// that is not in the table gives an empty view, the same as one whose unit is empty.
std::string_view unit_of(const ControlId& control, std::span<const ControlSpec> table) {
    for (const ControlSpec& row : table)
        if (row.id == control) return row.unit;
    return {};
}

// Looks for the caption whose buddy is this control, not for the control's own row: with the
// form's own table, F::BoilerMaintenance is found through Label10 and gives "Manutenzione
// caldaia". The text comes back as written, so B::TotalOil keeps its double blank and its colon.
// Headings are passed over by their kind, and a control without a caption gives an empty view.
std::string_view caption_of(const ControlId& control, std::span<const ControlSpec> table) {
    for (const ControlSpec& row : table)
        if (row.kind == Kind::Caption && row.buddy == control) return row.text;
    return {};
}

}  // namespace vultero::presentation
