"""The sample calculation as the desktop sees it: each control's caption as
the bus names it, the sample texts and the results they give."""

# The window's client area at 100 %, in pixels: fixed, at any content.
CLIENT = (765, 527)

# Each field's caption, blanks made one, and its sample text.
FIELDS = {
    "Text3": ("Acqua calda mc", "459"),
    "Text7": ("Rendimento caldaia per riscaldamento acqua calda", "0.6"),
    "Text6": ("Rendimento caldaia per il riscaldamento", "0.6"),
    "Text4": ("Temperatura ingresso acqua calda °C", "10"),
    "Text5": ("Temperatura uscita acqua calda °C", "50"),
    "Text9": ("MWh riscaldamento utilizzati", "65"),
    "Text12": ("Kcal/litro gasolio", "8500"),
    "Text10": ("Costo Gasollio Euro al Litro", "1.320"),
    "Text1": ("Costo di un MWh con il teleriscaldamento", "113"),
    "Text2": ("Manutenzione caldaia", "2704"),
    "Text8": ("MWh risc. utente", "2.72"),
    "Text11": ("mc acqua calda utente", "24.3"),
}
CAPTIONS = {control: caption for control, (caption, _) in FIELDS.items()}

# Each result box's caption and what it shows with the sample texts, in the
# order the calculation writes the boxes.
SAMPLE_RESULTS = {
    "Costo euro/ MWh acqua calda e risc.": "253.90",
    "litri gasolio cons. per acqua calda": "3600.0",
    "Costo acqua calda al mc": "10.35",
    "MWh acqua calda utilizzati": "21.35",
    "MWh totali utilizzati acqua calda + risc.": "86.35",
    "Quanto si sarebbe speso con il teleriscaldamento ?": "9757.42",
    "Spesa Gasolio + Manut. Caldaia": "21924.24",
    "Gasolio consumato litri:": "14560.78",
    "litri gasolio cons. per risc.": "10960.78",
    "Costo euro/MWh risc.": "222.59",
    "costo risc.": "605.44",
    "costo acqua calda": "251.58",
    "Totale risc. + acqua calda": "857.02",
}
RESULT_NAMES = list(SAMPLE_RESULTS)

# The boxes as the window reads, top to bottom and then left to right.
READING_ORDER = [
    "Costo euro/ MWh acqua calda e risc.", "Costo acqua calda al mc", "MWh acqua calda utilizzati",
    "litri gasolio cons. per risc.", "litri gasolio cons. per acqua calda", "Spesa Gasolio + Manut. Caldaia",
    "Costo euro/MWh risc.", "MWh totali utilizzati acqua calda + risc.", "Gasolio consumato litri:",
    "costo risc.", "costo acqua calda", "Totale risc. + acqua calda",
    "Quanto si sarebbe speso con il teleriscaldamento ?",
]

FOCUS_ORDER = ["Text3", "Text4", "Text5", "Text6", "Text7", "Command1", "Text12", "Text1",
               "Text9", "Text10", "Text2", "Text8", "Text11", "Text3"]

# A large estate: the sample's heat and upkeep a thousand times over, and
# the three boxes that then show eleven characters.
LARGE_ESTATE = {"Text3": "459000", "Text9": "65000", "Text2": "2704000", "Text8": "2720", "Text11": "24300"}
LARGE_RESULTS = {
    "litri gasolio cons. per risc.": "10960784.31",
    "Spesa Gasolio + Manut. Caldaia": "21924235.29",
    "Gasolio consumato litri:": "14560784.31",
}
