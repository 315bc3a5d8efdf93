// The studio page as the studio itself would fill it, through the service's own routes: photos
// put in storage with a signed address, then saved on the page.
import assert from "node:assert/strict";
import { SERVICE_URL, control } from "./service.ts";

async function studioCall(
  token: string,
  method: string,
  path: string,
  body: unknown,
) {
  const answer = await fetch(`${SERVICE_URL}/api${path}`, {
    method,
    headers: {
      "Content-Type": "application/json",
      Authorization: `Bearer ${token}`,
    },
    body: JSON.stringify(body),
  });
  assert.equal(answer.status, 200, path);
  return answer.json();
}

/** Stores the photo once per item and saves the page with the first as hero, the rest work. */
export async function seedStudioPage(
  bytes: Uint8Array,
  items = 1,
  userId = "user-ana",
) {
  const { token } = await control<{ token: string }>("POST", "/sessions", {
    userId,
  });
  const photos = [];
  for (let i = 0; i < items; i++) {
    const { storageKey, presignedUrl } = await studioCall(
      token,
      "POST",
      "/me/portfolio/presign",
      {
        fileName: `photo-${i}.jpg`,
        contentType: "image/jpeg",
      },
    );
    const put = await fetch(presignedUrl, {
      method: "PUT",
      headers: { "Content-Type": "image/jpeg" },
      body: new Uint8Array(bytes),
    });
    assert.equal(put.status, 200);
    photos.push({
      mediaType: "image",
      storageKey,
      sortOrder: i,
      isHero: i === 0,
    });
  }
  await studioCall(token, "PUT", "/me/portfolio", { portfolioPhotos: photos });
}
