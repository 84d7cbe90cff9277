#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "vultero/quantities.hpp"

namespace vultero {

// The window's input fields, in the order of their control names (Text1,
// Text2, ...). Everything else about a field is its row of `input_fields`.
enum class InputField {
    DistrictHeatingPrice,  // € per MWh
    BoilerMaintenance,     // €
    HotWaterVolume,        // m³
    InletTemperature,      // °C
    OutletTemperature,     // °C
    HeatingEfficiency,     // for space heating
    HotWaterEfficiency,    // for hot water
    UserHeatingEnergy,     // the user's MWh
    HeatingEnergy,         // MWh used for heating
    OilPrice,              // € per litre
    UserHotWaterVolume,    // the user's m³
    OilHeatingValue,       // kcal per litre
};

// What a field's figure is, which says what a plausible one looks like.
enum class Measure {
    Price,         // euro for one unit of something
    Amount,        // euro
    Volume,        // m³ of water
    Energy,        // MWh
    Temperature,   // °C
    Efficiency,    // a ratio, 1 for a boiler that loses nothing
    HeatingValue,  // kcal per litre
};

struct FieldRow {
    InputField field;
    std::string_view name;         // the control's name
    double Quantities::*quantity;  // what the calculation reads the field into
    Measure measure;
    // For the single user's figure, the building's figure it is a part of.
    // The calculation reads these last, once the building's results are shown.
    std::optional<InputField> share_of = {};
};

// The fields in the order the calculation reads them.
inline constexpr std::array input_fields{
    FieldRow{InputField::HotWaterVolume, "Text3", &Quantities::AcquaCalda, Measure::Volume},
    FieldRow{InputField::HotWaterEfficiency, "Text7", &Quantities::etaAcqCald, Measure::Efficiency},
    FieldRow{InputField::HeatingEfficiency, "Text6", &Quantities::etaRisc, Measure::Efficiency},
    FieldRow{InputField::InletTemperature, "Text4", &Quantities::Ti, Measure::Temperature},
    FieldRow{InputField::OutletTemperature, "Text5", &Quantities::Tu, Measure::Temperature},
    FieldRow{InputField::OilHeatingValue, "Text12", &Quantities::KGasolio, Measure::HeatingValue},
    FieldRow{InputField::OilPrice, "Text10", &Quantities::costoGasAlLitro, Measure::Price},
    FieldRow{InputField::DistrictHeatingPrice, "Text1", &Quantities::EurosuMWhTele, Measure::Price},
    FieldRow{InputField::HeatingEnergy, "Text9", &Quantities::MWhRiscEff, Measure::Energy},
    FieldRow{InputField::BoilerMaintenance, "Text2", &Quantities::ManutCald, Measure::Amount},
    FieldRow{InputField::UserHeatingEnergy, "Text8", &Quantities::MWHRiscUt, Measure::Energy,
             InputField::HeatingEnergy},
    FieldRow{InputField::UserHotWaterVolume, "Text11", &Quantities::mcAcqCaldUt, Measure::Volume,
             InputField::HotWaterVolume},
};

inline constexpr int input_field_count = static_cast<int>(input_fields.size());

// A field's place in `input_fields`, and so in the calculation's reading.
constexpr std::size_t reading_place(InputField field) {
    std::size_t place = 0;
    while (place < input_fields.size() && input_fields[place].field != field) ++place;
    return place;
}

constexpr const FieldRow& row_of(InputField field) { return input_fields[reading_place(field)]; }

}  // namespace vultero
