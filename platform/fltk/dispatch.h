// Internal to the toolkit: the one event hook that previews keys, holds back held keys and
// answers F1.
#pragma once

namespace toolkit {
void InstallEventDispatch();
// A window comes up: the keys down now do nothing in it, nor anywhere, until pressed again.
void HoldOverKeysDown();
}
