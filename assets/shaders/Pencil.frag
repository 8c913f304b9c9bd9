// Two-colour pencil: the front colour on the lit side fading to the back colour away from
// the light, a fresnel rim, and bare wood where the vertex alpha says so. "_WorldScale"
// keeps the painted texture anchored to the back end while the pencil wears down.
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec4 v_Color;
in vec4 v_Uv;
layout(location = 0) out vec4 o_Color;

uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform vec4 _Color;
uniform vec4 _ColorBack;
uniform vec4 _FresnelColor;
uniform float _FresnelPower;
uniform float _WorldScale;

void main() {
    vec3 n = normalize(v_Normal);
    float facing = dot(n, u_LightDir) * 0.5 + 0.5;
    vec3 paint = mix(_ColorBack.rgb, _Color.rgb, facing);
    vec3 wood = v_Color.rgb * mix(0.7, 1.0, facing);
    vec2 uv = vec2(v_Uv.x, 1.0 - (1.0 - v_Uv.y) * _WorldScale);
    vec4 tex = texture(_MainTex, uv * _MainTex_ST.xy + _MainTex_ST.zw);
    vec3 c = mix(wood, paint * tex.rgb, v_Color.a);
    float rim = pow(1.0 - max(dot(n, normalize(u_CameraPos - v_WorldPos)), 0.0), max(_FresnelPower, 0.01));
    c = mix(c, _FresnelColor.rgb, clamp(rim * _FresnelColor.a, 0.0, 1.0));
    o_Color = Finish(vec4(c, _Color.a), v_WorldPos);
}
