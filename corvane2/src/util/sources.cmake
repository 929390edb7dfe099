target_sources(corvane2 PRIVATE
)
