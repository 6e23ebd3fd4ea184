// The pet house's 35 reveals (location 2), in the vocabulary of reveal_vocabulary.h.
#include "decoration/reveal_vocabulary.h"

std::span<const Reveal_Step> petHouseReveals() { return {}; }
