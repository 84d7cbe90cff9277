#pragma once

namespace vultero {

// The figures of one period of the boiler: twelve typed by the user, ten
// derived from them. Units: euro, m³ of water, °C, litres of oil, kcal, MWh.
struct Quantities {
    double SpesaGas = 0;         // oil bought plus maintenance, euro
    double AcquaCalda = 0;       // hot water delivered, m³
    double etaAcqCald = 0;       // boiler efficiency for hot water
    double etaRisc = 0;          // boiler efficiency for space heating
    double Ti = 0;               // water inlet temperature, °C
    double Tu = 0;               // hot water outlet temperature, °C
    double KGasolio = 0;         // heating value of the oil, kcal per litre
    double costoGasAlLitro = 0;  // oil price, euro per litre
    double MWhAcqCaldEff = 0;    // useful heat delivered as hot water
    double KcalAcqCald = 0;      // heat of the oil burnt for hot water, kcal
    double MWhAcqCald = 0;       // heat of the oil burnt for hot water
    double litriGasAcqCald = 0;  // oil burnt for hot water, litres
    double litriGasRisc = 0;     // oil burnt for space heating, litres
    double EurosuMWhTele = 0;    // district-heating price, euro per MWh
    double EurosuMWh = 0;        // cost of one useful MWh from the boiler
    double MWhRiscEff = 0;       // useful heat delivered as space heating
    double MWhRisc = 0;          // heat of the oil burnt for space heating
    double ManutCald = 0;        // boiler maintenance, euro
    double MWHRiscUt = 0;        // the single user's space heating, MWh
    double mcAcqCaldUt = 0;      // the single user's hot water, m³
    double euroRiscUt = 0;       // the single user's space-heating cost
    double euroAcqCaldUt = 0;    // the single user's hot-water cost

    bool operator==(const Quantities&) const = default;
};

}  // namespace vultero
