// What the first review copy of a session would otherwise pay for: the watermark's font face and
// logo art, and the image library's start and JPEG encoder. Run once, off the main thread, after
// start-up; later calls do nothing.
#pragma once

namespace nobra::upload {

void warm_up_review_copies();

}  // namespace nobra::upload
