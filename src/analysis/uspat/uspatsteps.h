#pragma once
// The steps of full-text patent records: US patents as Dialog delivers them ("USDI:" steps,
// uspatdialogsteps.h, and the intermediate steps of uspatintsteps.h) and as STN delivers them
// ("USSTN:", uspatstnsteps.h and uspatclaimsteps.h), Japanese patents on STN ("JPSTN:"), PCT
// claims on STN ("PCTSTN:CM") and STN's accession field ("STN:AN"); and the intermediate
// USPatInt (uspatint.h) of the database code "USFU".

class StepRegistry;

// The source path the US patent steps are registered with.
inline constexpr const char* kUSPatStepsSource = "src\\anauspat";

// Registers, in this order: the USPatInt factory under "USFU"; "USDI:NC", "USDI:IN",
// "USDI:PA", "USDI:PN", "USSTN:PI", "USSTN:AI", "USDI:AG", "USDI:IC", "USDI:CL", "USDI:PR",
// "USDI:AB", "USDI:CM", "STN:AN", "PCTSTN:CM", "USSTN:CM", "JPSTN:PI", "JPSTN:AI".
void RegisterUSPatSteps(StepRegistry& registry);
// The same into the process-wide registries.
void RegisterUSPatSteps();
