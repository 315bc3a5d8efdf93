// Ids of new spreads, frames and layers: a prefix and 8 random characters.
const shortId = () => crypto.randomUUID().slice(0, 8);

export const newSpreadId = () => `spread-${shortId()}`;
export const newFrameId = () => `frame-${shortId()}`;
export const newLayerId = () => `layer-${shortId()}`;
