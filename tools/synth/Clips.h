#pragma once
// Every sound of the game, one generator each. The catalogue (Catalogue.h) names them as the game
// asks for them; these are the recipes.

#include "tools/synth/Signal.h"

namespace synth {

// The meat landing on something: soft, wet, fleshy. Variant 1..6, from a light pat to a heavy slap.
Signal BodyHit(int variant);
// A piece of meat lost: a short falling "nuh-uh".
Signal Nope();
// Bacon frying in the pan; a seamless loop.
Signal Sizzle();
// The wind prop's comic fart.
Signal Fart();
// The tentacle letting a piece go: a soft falling "fwup".
Signal LetGo();
// The pan flipping up: a short cast-iron clank over a whoosh.
Signal PanFlip();

// UI button press, variant 1..7: small wooden pops tuned to a pentatonic scale, so that random
// picks in a row never clash.
Signal ButtonClick(int variant);
// A popup arriving: a quick rising whoosh that lands on a bubble pop.
Signal PopupWhoosh();
// The finish snapshot: a camera's two-stage shutter and film advance.
Signal CameraShutter();

// A pile of coins tumbling onto the counter.
Signal CoinPile();
// Finish celebration: a rocket whistle, a burst, a crackling shower.
Signal Fireworks();
// The slot machine's reels: ratchet ticks, motor whirr and a little jingle; a seamless loop.
Signal SlotSpin();
// A box reward option appearing, variant 1 or 2.
Signal ChestReveal(int variant);

// Short tonal sounds the game replays at rising pitch on quick repetitions.
Signal Gulp();      // eating
Signal SadFrog();   // a sad little croak
Signal SpitRise();  // spitting something out

// The background music: a cheerful kitchen tune; a seamless stereo loop.
Signal KitchenTheme();

}  // namespace synth
